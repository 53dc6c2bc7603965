VERSION 4.00
Begin VB.Form frmKept 
   Caption         =   "Kept"
   ClientHeight    =   3000
   BeginProperty Font 
      name            =   "MS Sans Serif"
   EndProperty
   ClientWidth     =   4000
   Begin VB.Label lblName 
      Caption         =   "Name"
   End
End
Attribute VB_Name = "frmKept"
Option Explicit

Private Sub Form_Load()
    lblName.Caption = ""
   End Sub

Private Function Total() As Integer ' sum
    Total = 1
End Function ' done