Attribute VB_Name = "modLedger"
Option Explicit

' Totals kept between calls
Private Declare Function GetTickCount Lib "kernel32" () As Long
Public Const LEDGER_MAX = 100
Private m_nPosted As Integer

Public Function Posted() As Integer
    Posted = m_nPosted
End Function

' Adds one entry
Public Sub Post(ByVal nAmount As Integer, _
                ByVal bQuiet As Boolean)
    m_nPosted = m_nPosted + 1
    If Not bQuiet Then Debug.Print "{{Account}}"; _
        nAmount
End Sub

Private Sub Reset()
    m_nPosted = 0
End Sub

