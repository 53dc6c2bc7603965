VERSION 4.00
Begin VB.Form frmGreek
   Caption         =   "Πελάτες"
   ClientHeight    =   1695
   ClientLeft      =   2340
   ClientTop       =   1935
   ClientWidth     =   3855
   BeginProperty Font
      name            =   "MS Sans Serif"
      charset         =   161
      weight          =   400
      size            =   8.25
   EndProperty
   Height          =   2100
   Left            =   2280
   LinkTopic       =   "Form1"
   ScaleHeight     =   1695
   ScaleWidth      =   3855
   Top             =   1590
   Width           =   3975
   Begin VB.Label lblΌνομα
      Caption         =   "Όνομα πελάτη:"
      Height          =   255
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   1455
   End
   Begin VB.TextBox txtΌνομα
      Height          =   285
      Left            =   1800
      TabIndex        =   1
      Top             =   240
      Width           =   1815
   End
End
Attribute VB_Name = "frmGreek"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
Private m_Πελάτης As clsCustomer

Private Sub Form_Load()
    Set m_Πελάτης = New clsCustomer
    txtΌνομα.Text = m_Πελάτης.Name
End Sub
