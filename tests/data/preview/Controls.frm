VERSION 4.00
Begin VB.Form frmControls 
   Caption         =   "Every control"
   ClientHeight    =   4800
   ClientLeft      =   1140
   ClientTop       =   1515
   ClientWidth     =   6600
   Height          =   5490
   Left            =   1080
   LinkTopic       =   "Form1"
   ScaleHeight     =   4800
   ScaleWidth      =   6600
   Top             =   1170
   Width           =   6720
   Begin VB.Frame fraOptions 
      Caption         =   "&Options"
      Height          =   1335
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   2175
      Begin VB.OptionButton optFast 
         Caption         =   "&Fast"
         Height          =   255
         Left            =   120
         TabIndex        =   1
         Top             =   300
         Value           =   -1  'True
         Width           =   1815
      End
      Begin VB.OptionButton optSafe 
         Caption         =   "&Safe"
         Height          =   255
         Left            =   120
         TabIndex        =   2
         Top             =   600
         Width           =   1815
      End
      Begin VB.CheckBox chkLog 
         Caption         =   "&Log every step"
         Height          =   255
         Left            =   120
         TabIndex        =   3
         Top             =   930
         Value           =   1  'Checked
         Width           =   1935
      End
   End
   Begin VB.Label lblName 
      Caption         =   "&Name:"
      Height          =   255
      Left            =   2520
      TabIndex        =   4
      Top             =   180
      Width           =   735
   End
   Begin VB.TextBox txtName 
      Height          =   285
      Left            =   3360
      TabIndex        =   5
      Text            =   "Ada ""Countess"" Lovelace"
      Top             =   150
      Width           =   2535
   End
   Begin VB.ComboBox cboCity 
      Height          =   315
      Left            =   3360
      TabIndex        =   6
      Text            =   "London"
      Top             =   540
      Width           =   2535
   End
   Begin VB.ListBox lstItems 
      Height          =   840
      Left            =   2520
      TabIndex        =   7
      Top             =   960
      Width           =   1335
   End
   Begin VB.TextBox txtNotes 
      Height          =   840
      Left            =   3960
      MultiLine       =   -1  'True
      ScrollBars      =   2  'Vertical
      TabIndex        =   8
      Text            =   "Notes that wrap onto the next line"
      Top             =   960
      Width           =   1935
   End
   Begin VB.VScrollBar vsbLevel 
      Height          =   1695
      Left            =   6120
      Max             =   10
      TabIndex        =   9
      Top             =   120
      Value           =   3
      Width           =   255
   End
   Begin VB.HScrollBar hsbZoom 
      Height          =   255
      Left            =   120
      Max             =   100
      TabIndex        =   10
      Top             =   1680
      Value           =   50
      Width           =   2175
   End
   Begin VB.PictureBox picPreview 
      Height          =   1455
      Left            =   120
      ScaleHeight     =   1395
      ScaleWidth      =   2115
      TabIndex        =   11
      Top             =   2160
      Width           =   2175
      Begin VB.CommandButton cmdInside 
         Caption         =   "Clipped"
         Height          =   375
         Left            =   1080
         TabIndex        =   12
         Top             =   240
         Width           =   1455
      End
      Begin VB.Shape shpBall 
         BackColor       =   &H000000FF&
         BackStyle       =   1  'Opaque
         Height          =   615
         Left            =   120
         Shape           =   3  'Circle
         Top             =   120
         Width           =   735
      End
      Begin VB.Line linBase 
         BorderColor     =   &H00008000&
         BorderWidth     =   2
         X1              =   120
         X2              =   1920
         Y1              =   1080
         Y2              =   1080
      End
   End
   Begin VB.Image imgLogo 
      Height          =   975
      Left            =   2520
      Top             =   2160
      Width           =   1335
   End
   Begin VB.Shape shpBox 
      BorderColor     =   &H00800000&
      BorderWidth     =   2
      FillColor       =   &H0000FFFF&
      FillStyle       =   0  'Solid
      Height          =   975
      Left            =   4080
      Shape           =   4  'Rounded Rectangle
      Top             =   2160
      Width           =   1095
   End
   Begin VB.Timer tmrTick 
      Interval        =   1000
      Left            =   5400
      Top             =   2160
   End
   Begin MSComDlg.CommonDialog dlgOpen 
      Left            =   5400
      Top             =   3000
   End
   Begin Threed.SSPanel pnlStatus 
      Height          =   495
      Left            =   2520
      TabIndex        =   13
      Top             =   3360
      Width           =   2655
   End
   Begin VB.Data datCustomers 
      Caption         =   "Customers"
      Height          =   345
      Left            =   120
      Top             =   3840
      Width           =   2175
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   3960
      TabIndex        =   14
      Top             =   4200
      Width           =   1095
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Enabled         =   0   'False
      Height          =   375
      Left            =   5160
      TabIndex        =   15
      Top             =   4200
      Width           =   1095
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
   Begin VB.Menu mnuEdit 
      Caption         =   "&Edit"
   End
   Begin VB.Menu mnuHidden 
      Caption         =   "Hidden"
      Visible         =   0   'False
   End
   Begin VB.Menu mnuHelp 
      Caption         =   "&Help"
   End
End
Attribute VB_Name = "frmControls"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
