VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmTarget 
   Caption         =   "Target"
   ClientHeight    =   3000
   ClientWidth     =   4500
   ClipControls    =   0   'False
   Begin MSComctlLib.StatusBar sbrState 
      Align           =   2  'Align Bottom
      Height          =   255
      Left            =   0
      TabIndex        =   0
      Top             =   2745
      Width           =   4500
      _ExtentX        =   7938
      _ExtentY        =   450
      _Version        =   393216
   End
End
Attribute VB_Name = "frmTarget"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub Form_Load()
    sbrState.SimpleText = "Ready"
End Sub
