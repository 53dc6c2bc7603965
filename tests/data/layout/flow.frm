VERSION 4.00
Begin VB.Form flow 
   Caption         =   "flow"
   ClientHeight    =   3000
   ClientLeft      =   1200
   ClientTop       =   1500
   ClientWidth     =   6000
   Height          =   3400
   Left            =   1140
   Top             =   1155
   Width           =   6120
   Begin VB.Frame fraFlow 
      Caption         =   "fraFlow"
      Height          =   1200
      Left            =   120
      Top             =   120
      Width           =   2275
      Begin VB.CommandButton cmdA 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   900
      End
      Begin VB.CommandButton cmdB 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   900
      End
      Begin VB.CommandButton cmdC 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   500
      End
   End
   Begin VB.Frame fraLow 
      Caption         =   "fraLow"
      Height          =   500
      Left            =   120
      Top             =   120
      Width           =   2275
      Begin VB.CommandButton cmdD 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   900
      End
      Begin VB.CommandButton cmdE 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   900
      End
      Begin VB.CommandButton cmdF 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   500
      End
   End
   Begin VB.Frame fraWide 
      Caption         =   "fraWide"
      Height          =   1200
      Left            =   120
      Top             =   120
      Width           =   2275
      Begin VB.CommandButton cmdG 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   900
      End
      Begin VB.CommandButton cmdHuge 
         Height          =   300
         Left            =   11
         Top             =   22
         Width           =   1950
      End
      Begin VB.CommandButton cmdH 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   500
      End
   End
   Begin VB.Frame fraExact 
      Caption         =   "fraExact"
      Height          =   1200
      Left            =   120
      Top             =   120
      Width           =   2275
      Begin VB.CommandButton cmdFill 
         Height          =   300
         Left            =   11
         Top             =   22
         Width           =   1900
      End
      Begin VB.CommandButton cmdFit 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   1899
      End
   End
   Begin VB.Frame fraOrder 
      Caption         =   "fraOrder"
      Height          =   1200
      Left            =   120
      Top             =   120
      Width           =   4275
      Begin VB.CommandButton cmdFirst 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   500
      End
      Begin VB.CommandButton cmdSmall 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   300
      End
      Begin VB.CommandButton cmdSecond 
         Height          =   300
         Left            =   999
         Top             =   999
         Width           =   500
      End
   End
End
Attribute VB_Name = "flow"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
