VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Object = "{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0"; "MSFLXGRD.OCX"
Begin VB.Form frmOrders 
   BorderStyle     =   0  'None
   Caption         =   "Orders"
   ClientHeight    =   4200
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   6300
   ClipControls    =   0   'False
   BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
      Name            =   "Tahoma"
      Size            =   8.25
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   Icon            =   "frmOrders.frx":0000
   LinkTopic       =   "Form1"
   ScaleHeight     =   4200
   ScaleWidth      =   6300
   StartUpPosition =   3  'Windows Default
   Begin MSComctlLib.ListView lvwOrders 
      Height          =   2175
      Left            =   120
      TabIndex        =   1
      Top             =   120
      Width           =   3855
      _ExtentX        =   6800
      _ExtentY        =   3836
      View            =   3
      LabelWrap       =   -1  'True
      _Version        =   393217
      BeginProperty ColumnHeaders {E1C05E4B-57B1-11D0-8D2E-00A0C90F26DC} 
         NumItems        =   1
         BeginProperty ColumnHeader(1) {8E27C92C-1264-101C-8A2F-040224009C02} 
            Text            =   "Number"
            Object.Width           =   2540
         EndProperty
      EndProperty
   End
   Begin MSFlexGridLib.MSFlexGrid grdLines 
      Height          =   1455
      Left            =   120
      TabIndex        =   2
      Top             =   2520
      Width           =   3855
      _ExtentX        =   6800
      _ExtentY        =   2566
      _Version        =   393216
   End
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "&Close"
      Height          =   375
      Left            =   4200
      Picture         =   "frmOrders.frx":0442
      TabIndex        =   0
      Top             =   120
      Width           =   1215
   End
End
Attribute VB_Name = "frmOrders"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private mTitle As String

Public Property Get Title() As String
Attribute Title.VB_Description = "The caption of the list"
Attribute Title.VB_UserMemId = 0
    Title = mTitle
End Property

Public Property Let Title(ByVal NewTitle As String)
    mTitle = NewTitle
    Caption = NewTitle
End Property

Private Sub cmdClose_Click()
    Unload Me
End Sub

Private Sub Form_Load()
    lvwOrders.ListItems.Add , , "1001"
    grdLines.Rows = 2
End Sub
