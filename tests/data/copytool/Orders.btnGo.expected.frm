VERSION 4.00
Begin VB.Form frmOrders
   Caption         =   "Orders"
   ClientHeight    =   3000
   ClientWidth     =   4000
   BeginProperty Font
      name            =   "MS Sans Serif"
      size            =   8.25
   EndProperty
   Begin VB.ListBox lstOrders
      Height          =   1000
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   2000
   End
   Begin VB.Frame fraTotals
      Caption         =   "Totals"
      Height          =   1000
      Left            =   2200
      TabIndex        =   1
      Top             =   120
      Width           =   1600
      Begin VB.Label lblTotal
         Caption         =   "0"
         Height          =   255
         Left            =   120
         TabIndex        =   2
         Top             =   240
         Width           =   1200
      End
   End
   Begin VB.CommandButton btnGo
      Caption         =   "Go"
      Height          =   375
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   975
   End
End
Attribute VB_Name = "frmOrders"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
Private m_nCount As Integer

Private Sub Form_Load()
    m_nCount = 0

    lstOrders.Clear
End Sub

Private Sub btnGo_Click()
    m_nPresses = m_nPresses + 1
    MsgBox "Greeting from frmOrders"

End Sub

