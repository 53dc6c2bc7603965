VERSION 4.00
Begin VB.Form mixed 
   Caption         =   "mixed"
   ClientHeight    =   3000
   Height          =   3000
   Width           =   4275
   Begin VB.TextBox txtA 
      Height          =   300
      Left            =   7
      Top             =   8
      Width           =   900
   End
   BeginProperty Font 
      name            =   "MS Sans Serif"
      charset         =   0
      size            =   8.25
   EndProperty
   Begin VB.TextBox txtB 
      Height          =   300
      Left            =   9
      Top             =   10
      Width           =   900
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuOpen 
         Caption         =   "&Open"
      End
   End
End
Attribute VB_Name = "mixed"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
