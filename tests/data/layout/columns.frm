VERSION 4.00
Begin VB.Form columns 
   Caption         =   "columns"
   ClientHeight    =   3000
   ClientLeft      =   1200
   ClientTop       =   1500
   ClientWidth     =   6000
   Height          =   3400
   Left            =   1140
   Top             =   1155
   Width           =   6120
   Begin VB.Frame fraTallFirst 
      Caption         =   "fraTallFirst"
      Height          =   3000
      Left            =   120
      Top             =   120
      Width           =   4275
      Begin VB.TextBox txtA 
         Height          =   600
         Left            =   999
         Top             =   999
         Width           =   500
      End
      Begin VB.TextBox txtB 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   500
      End
   End
   Begin VB.Frame fraShortFirst 
      Caption         =   "fraShortFirst"
      Height          =   3000
      Left            =   120
      Top             =   120
      Width           =   4275
      Begin VB.TextBox txtC 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   500
      End
      Begin VB.TextBox txtD 
         Height          =   600
         Left            =   999
         Top             =   999
         Width           =   500
      End
   End
   Begin VB.Frame fraLabels 
      Caption         =   "fraLabels"
      Height          =   3000
      Left            =   120
      Top             =   120
      Width           =   4275
      Begin VB.TextBox txtName 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   1200
      End
      Begin VB.TextBox txtAge 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   600
      End
   End
   Begin VB.Frame fraTall 
      Caption         =   "fraTall"
      Height          =   3000
      Left            =   120
      Top             =   120
      Width           =   4275
      Begin VB.TextBox txtE 
         Height          =   20000
         Left            =   999
         Top             =   999
         Width           =   3000
      End
      Begin VB.TextBox txtF 
         Height          =   20000
         Left            =   999
         Top             =   999
         Width           =   3000
      End
      Begin VB.TextBox txtG 
         Height          =   300
         Left            =   11
         Top             =   22
         Width           =   3000
      End
   End
End
Attribute VB_Name = "columns"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
