VERSION 4.00
Begin VB.Form frmTemplate
   Caption         =   "Template"
   ClientHeight    =   3195
   ClientWidth     =   4680
   BeginProperty Font
      name            =   "MS Sans Serif"
      size            =   8.25
   EndProperty
   Begin VB.CommandButton Command1
      Caption         =   "Command1"
      Height          =   495
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   1215
   End
   Begin VB.Frame fraOptions
      Caption         =   "Options"
      Height          =   1455
      Left            =   240
      TabIndex        =   1
      Top             =   960
      Width           =   2175
      Begin VB.TextBox Text1
         Height          =   285
         Left            =   120
         TabIndex        =   2
         Top             =   360
         Width           =   1695
      End
   End
   Begin VB.Image imgLogo
      Height          =   480
      Left            =   3000
      Picture         =   "frmTemplate.frx":0000
      Top             =   240
      Width           =   480
   End
   Begin VB.Menu mnuHelp
      Caption         =   "&Help"
   End
End
Attribute VB_Name = "frmTemplate"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
Private m_nCommand1Clicks As Integer
Private m_szTitle As String

Private Sub Command1_Click()
    m_nCommand1Clicks = m_nCommand1Clicks + 1
    Command1.Caption = "Clicked"
End Sub

Private Sub Command1_GotFocus()
    Command1.FontBold = True
End Sub

Private Sub Form_Load()
    m_szTitle = "{{Title}}"
End Sub

Private Sub mnuHelp_Click()
    MsgBox "{{Title}}"
End Sub
