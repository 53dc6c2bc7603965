VERSION 4.00
Begin VB.Form frmLabels 
   Caption         =   "Labels"
   ClientHeight    =   2400
   ClientLeft      =   1140
   ClientTop       =   1515
   ClientWidth     =   4200
   ScaleHeight     =   2400
   ScaleWidth      =   4200
   Begin VB.Label lblGrown 
      AutoSize        =   -1  'True
      Caption         =   "A long caption that the environment grew to fit"
      Height          =   195
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   600
   End
   Begin VB.Label lblWrapped 
      AutoSize        =   -1  'True
      BackColor       =   &H00FFFFFF&
      Caption         =   "Word wrap keeps the width and grows the height to hold every line"
      Height          =   195
      Left            =   120
      TabIndex        =   1
      Top             =   480
      WordWrap        =   -1  'True
      Width           =   1695
   End
   Begin VB.Label lblBordered 
      AutoSize        =   -1  'True
      BorderStyle     =   1  'Fixed Single
      Caption         =   "Bordered"
      Height          =   1000
      Left            =   2160
      TabIndex        =   2
      Top             =   480
      Width           =   1500
   End
   Begin VB.Label lblLarge 
      AutoSize        =   -1  'True
      Caption         =   "Twelve, bold"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   12
         Charset         =   0
         Weight          =   700
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   195
      Left            =   2160
      TabIndex        =   3
      Top             =   1080
      Width           =   300
   End
   Begin VB.Label lblHelp 
      Alignment       =   2  'Center
      Caption         =   "Press F1 for Help"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   8.25
         Charset         =   0
         Weight          =   700
         Underline       =   0   'False
         Italic          =   -1  'True
         Strikethrough   =   0   'False
      EndProperty
      Height          =   204
      Left            =   1260
      TabIndex        =   4
      Top             =   2040
      Width           =   1680
   End
   Begin VB.Label lblFixed 
      Caption         =   "Not AutoSize: cut at its width"
      Height          =   195
      Left            =   120
      TabIndex        =   5
      Top             =   1680
      Width           =   1000
   End
End
Attribute VB_Name = "frmLabels"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
