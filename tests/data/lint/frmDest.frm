VERSION 4.00
Begin VB.Form frmDest
   Caption         =   "Dest"
   ClientHeight    =   3195
   ClientWidth     =   4680
   Begin VB.Frame fraInfo
      Caption         =   "Info"
      Height          =   1455
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   2175
      Begin VB.Label lblTitle
         Caption         =   "Title"
         Height          =   255
         Left            =   120
         TabIndex        =   1
         Top             =   360
         Width           =   1695
      End
   End
End
Attribute VB_Name = "frmDest"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private Sub Form_Load()
    Me.Caption = "Dest"
End Sub

Private Sub cmdGo_Click()
    Beep
End Sub
