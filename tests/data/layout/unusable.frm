VERSION 4.00
Begin VB.Form unusable 
   Caption         =   "unusable"
   ClientHeight    =   3000
   ClientLeft      =   1200
   ClientTop       =   1500
   ClientWidth     =   6000
   Height          =   3400
   Left            =   1140
   Top             =   1155
   Width           =   6120
   Begin VB.Frame fraNarrow 
      Caption         =   "fraNarrow"
      Height          =   2000
      Left            =   120
      Top             =   120
      Width           =   275
      Begin VB.CommandButton cmdA 
         Height          =   100
         Left            =   11
         Top             =   22
         Width           =   100
      End
   End
   Begin VB.Frame fraLow 
      Caption         =   "fraLow"
      Height          =   325
      Left            =   120
      Top             =   120
      Width           =   2000
      Begin VB.CommandButton cmdB 
         Height          =   100
         Left            =   11
         Top             =   22
         Width           =   100
      End
   End
   Begin VB.PictureBox picBare 
      TabIndex        =   3
      Begin VB.CommandButton cmdC 
         Height          =   100
         Left            =   11
         Top             =   22
         Width           =   100
      End
   End
   Begin VB.Frame fraEmpty 
      Caption         =   "fraEmpty"
      Height          =   2000
      Left            =   120
      Top             =   120
      Width           =   2000
   End
End
Attribute VB_Name = "unusable"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
