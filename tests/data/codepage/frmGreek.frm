VERSION 5.00
Begin VB.Form frmGreek
   Caption         =   "Τιμές"
   ClientHeight    =   1800
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   3600
   BeginProperty Font 
      Name            =   "Arial"
      Size            =   9
      Charset         =   161
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   LinkTopic       =   "Form1"
   ScaleHeight     =   1800
   ScaleWidth      =   3600
   Begin VB.CommandButton Τιμή
      Caption         =   "Υπολογισμός"
      Height          =   495
      Left            =   240
      TabIndex        =   1
      Top             =   960
      Width           =   1935
   End
   Begin VB.Label lblΤίτλος
      Caption         =   "Καλημέρα"
      Height          =   375
      Left            =   240
      TabIndex        =   0
      Top             =   240
      Width           =   2415
   End
End
Attribute VB_Name = "frmGreek"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub Τιμή_Click()
    lblΤίτλος.Caption = "{{Μήνυμα}}"
End Sub
