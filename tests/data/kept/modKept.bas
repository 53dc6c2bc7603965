Attribute VB_Name = "modKept"
Option Explicit

Public gnRuns As Integer   


Sub Main()
  gnRuns = gnRuns + 1
  End Sub

' Starts over
Public Sub Restart()
    gnRuns = 0
End Sub 