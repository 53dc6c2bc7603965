VERSION 4.00
Begin VB.Form array 
   Caption         =   "array"
   ClientHeight    =   3000
   ClientLeft      =   1200
   ClientTop       =   1500
   ClientWidth     =   6000
   Height          =   3400
   Left            =   1140
   Top             =   1155
   Width           =   6120
   Begin VB.Frame fraArray 
      Caption         =   "fraArray"
      Height          =   1200
      Left            =   120
      Top             =   120
      Width           =   4275
      Begin VB.OptionButton optKind 
         Height          =   300
         Index           =   0
         Left            =   11
         Top             =   22
         Width           =   900
      End
      Begin VB.OptionButton optKind 
         Height          =   300
         Index           =   1
         Left            =   33
         Top             =   44
         Width           =   600
      End
   End
End
Attribute VB_Name = "array"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
