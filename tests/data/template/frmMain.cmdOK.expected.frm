VERSION 4.00
Begin VB.Form frmMain
   Caption         =   "Main"
   ClientHeight    =   4000
   ClientWidth     =   6000
   Begin VB.Label lblName
      Caption         =   "Name"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   1215
   End
   Begin VB.Frame fraBox
      Caption         =   "Box"
      Height          =   1500
      Left            =   120
      TabIndex        =   1
      Top             =   600
      Width           =   3000
      Begin VB.CommandButton cmdInner
         Caption         =   "Inner"
         Height          =   375
         Left            =   120
         TabIndex        =   2
         Top             =   360
         Width           =   1000
      End
   End
   Begin VB.CommandButton cmdOK
      Caption         =   "Command1"
      Height          =   495
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   1215
   End
   Begin VB.Menu mnuFile
      Caption         =   "&File"
      Begin VB.Menu mnuExit
         Caption         =   "E&xit"
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private m_ncmdOKClicks As Integer
Private Sub Form_Load()
    lblName.Caption = ""
End Sub

Private Sub cmdOK_Click()
    m_ncmdOKClicks = m_ncmdOKClicks + 1
    cmdOK.Caption = "Clicked"

End Sub

Private Sub cmdOK_GotFocus()
    cmdOK.FontBold = True

End Sub

