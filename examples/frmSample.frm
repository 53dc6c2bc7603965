VERSION 4.00
Begin VB.Form frmSample
   Caption         =   "Customers"
   ClientHeight    =   2895
   ClientLeft      =   1140
   ClientTop       =   1515
   ClientWidth     =   4695
   Height          =   3300
   Left            =   1080
   LinkTopic       =   "Form1"
   ScaleHeight     =   2895
   ScaleWidth      =   4695
   Top             =   1170
   Width           =   4815
   Begin VB.TextBox txtName
      Height          =   285
      Left            =   1200
      TabIndex        =   1
      Top             =   240
      Width           =   3135
   End
   Begin VB.Label lblName
      Caption         =   "&Name:"
      Height          =   255
      Left            =   240
      TabIndex        =   0
      Top             =   270
      Width           =   855
   End
   Begin VB.Menu mnuFile
      Caption         =   "&File"
      Begin VB.Menu mnuFileExit
         Caption         =   "E&xit"
      End
   End
End
Attribute VB_Name = "frmSample"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
Private m_Customer As New clsCustomer

Private Sub Form_Load()
    txtName.Text = m_Customer.Name
End Sub

Private Sub mnuFileExit_Click()
    Unload Me
End Sub
