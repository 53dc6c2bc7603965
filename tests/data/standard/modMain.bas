Attribute VB_Name = "modMain"
Option Explicit

Public gnRuns As Integer

Sub Main()
    gnRuns = gnRuns + 1
End Sub
