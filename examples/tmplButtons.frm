VERSION 4.00
Begin VB.Form tmplButtons
   Caption         =   "Button templates"
   ClientHeight    =   1500
   ClientWidth     =   3000
   Begin VB.CommandButton cmdSave
      Caption         =   "&Save"
      Height          =   375
      Left            =   240
      TabIndex        =   0
      Top             =   960
      Width           =   1095
   End
End
Attribute VB_Name = "tmplButtons"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
Private m_bcmdSaveBusy As Boolean

Private Sub cmdSave_Click()
    If m_bcmdSaveBusy Then Exit Sub
    m_bcmdSaveBusy = True
    {{Object}}.Save

    m_bcmdSaveBusy = False
End Sub

Public Sub LogEvent(ByVal szWhat As String)
    ' Added {{CurrDate}} to {{ModuleName}}
    Debug.Print "{{ModuleName}}: " & szWhat
End Sub
