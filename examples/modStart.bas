Attribute VB_Name = "modStart"
Option Explicit

Sub Main()
    frmSample.Show
End Sub
