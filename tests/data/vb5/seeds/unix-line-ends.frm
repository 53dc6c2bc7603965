VERSION 5.00
Object = "{6B7E6392-850A-101B-AFC0-4210102A8DA7}#1.3#0"; "COMCTL32.OCX"
Begin VB.Form frmSeed
   Begin ComctlLib.Toolbar tbr
      BeginProperty Buttons {0713E452-850A-101B-AFC0-4210102A8DA7} 
         NumButtons      =   1
      EndProperty
   End
End
Attribute VB_Name = "frmSeed"
Public Property Get Value() As Long
Attribute Value.VB_UserMemId = 0
End Property
