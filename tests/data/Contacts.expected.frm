VERSION 4.00
Begin VB.Form frmContacts
   Caption         =   "Contacts"
   ClientHeight    =   3195
   Icon            =   "Contacts.frx":0000
   LinkTopic       =   "Form1"
   AutoShowChildren=   0   'False
   BeginProperty Font
      name            =   "MS Sans Serif"
      charset         =   0
      weight          =   700
      size            =   8.25
      underline       =   0   'False
      italic          =   0   'False
      strikethrough   =   0   'False
   EndProperty
   Begin VB.Frame fraDÈtails
      Caption         =   "DÈtails"
      Height          =   1455
      Begin VB.TextBox txtField
         Height          =   285
         Index           =   0
         Text            =   "Begin here"
      End
      Begin VB.TextBox txtField
         Height          =   285
         Index           =   1
         Text            =   ""
         BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851}
            Name            =   "Arial"
            Size            =   9.75
         EndProperty
      End
   End
   Begin VB.CommandButton cmdSend
      Caption         =   "&Send"
      Default         =   -1  'True
   End
   Begin VB.Menu mnuFile
      Caption         =   "&File"
      Begin VB.Menu mnuFileExit
         Caption         =   "E&xit"
      End
   End
   Begin VB.Menu mnuHelp
      Caption         =   "&Help"
   End
End
Attribute VB_Name = "frmContacts"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
' Module-level state
Private Declare Function GetTickCount Lib "kernel32" _
    () As Long
Private mCount As Integer

Private Sub cmdSend_Click()
    Dim s‹bersicht As String
    s‹bersicht = txtField(0).Text & _
            txtField(1).Text
    ' a blank line follows

    MsgBox s‹bersicht, , "Send"
End Sub

' Handles the exit menu
#If Win32 Then
Private Sub mnuFileExit_Click()
    Unload Me
End Sub

#End If
Public Property Get Count() As Integer
    Count = mCount
End Property

Public Property Let Count(ByVal nValue As Integer)
    mCount = nValue
End Property

Public Property Set Owner(ByVal gOwner As Object)
    Set mOwner = gOwner
End Property

Private Static Function Total%(a() As Integer)
    Total = UBound(a)
End Function

' trailing comment after the last procedure
