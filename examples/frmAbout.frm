VERSION 4.00
Begin VB.Form frmAbout
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "About Sample"
   ClientHeight    =   1695
   ClientLeft      =   2340
   ClientTop       =   1935
   ClientWidth     =   3855
   Height          =   2100
   Left            =   2280
   LinkTopic       =   "Form1"
   ScaleHeight     =   1695
   ScaleWidth      =   3855
   Top             =   1590
   Width           =   3975
   Begin VB.CommandButton cmdOK
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   2520
      TabIndex        =   1
      Top             =   1200
      Width           =   1095
   End
   Begin VB.Label lblTitle
      Caption         =   "Sample, a customer list"
      Height          =   495
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   3375
   End
End
Attribute VB_Name = "frmAbout"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdOK_Click()
    Unload Me
End Sub
