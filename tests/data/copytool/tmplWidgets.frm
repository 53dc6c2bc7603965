VERSION 4.00
Begin VB.Form tmplWidgets
   Caption         =   "Widgets"
   ClientHeight    =   2000
   ClientWidth     =   3000
   BeginProperty Font
      name            =   "MS Sans Serif"
      size            =   8.25
   EndProperty
   Begin VB.CommandButton cmdGo
      Caption         =   "Go"
      Height          =   375
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   975
   End
   Begin VB.Frame fraBox
      Caption         =   "Box"
      Height          =   1000
      Left            =   120
      TabIndex        =   1
      Top             =   600
      Width           =   2000
      Begin VB.TextBox txtInner
         Height          =   285
         Left            =   120
         TabIndex        =   2
         Top             =   240
         Width           =   1500
      End
   End
   Begin VB.Label lblHint
      Caption         =   "Hint"
      Height          =   255
      Left            =   1200
      TabIndex        =   3
      Top             =   120
      Width           =   975
   End
End
Attribute VB_Name = "tmplWidgets"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
Private m_n{{Counter}} As Integer

Public Sub Announce()
    Debug.Print "{{Greeting}}"

    Debug.Print "done"
End Sub

Private Sub cmdGo_Click()
    m_n{{Counter}} = m_n{{Counter}} + 1
    MsgBox "{{Greeting}} from {{ModuleName}}"
End Sub
