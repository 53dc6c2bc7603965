VERSION 4.00
Begin VB.Form tmplLint
   Caption         =   "Lint"
   ClientHeight    =   3195
   ClientWidth     =   4680
   BeginProperty Font
      name            =   "MS Sans Serif"
      size            =   8.25
   EndProperty

   Begin VB.CommandButton cmdGo
      Caption         =   "Go"
      Height          =   495
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   1215
   End
   Begin VB.Label lblTitle
      Caption         =   "{{Title}}"
      Height          =   255
      Left            =   240
      TabIndex        =   1
      Top             =   960
      Width           =   2175
   End
End
Attribute VB_Name = "tmplLint"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
Private m_n{{Counter}} As Integer, _
    m_szTitle As String

Private Sub cmdGo_Click()
    m_n{{Counter}} = m_n{{Counter}} + 1
End Sub


' Starts the count again.
Private Sub {{Counter}}_Reset()
    m_n{{Counter}} = 0
End Sub

Private Sub Form_Load()
    lblTitle.Caption = "{{Title}}"
End Sub
