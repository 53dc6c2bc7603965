VERSION 4.00
Begin VB.Form frmGrids 
   Caption         =   "Grids and tabs"
   ClientHeight    =   3600
   ClientLeft      =   1140
   ClientTop       =   1515
   ClientWidth     =   6000
   ScaleHeight     =   3600
   ScaleWidth      =   6000
   Begin MSGrid.Grid grdOrders 
      Height          =   1215
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   2655
      _Version        =   65536
      _ExtentX        =   4683
      _ExtentY        =   2143
      _StockProps     =   77
      BackColor       =   16777215
      Rows            =   6
      Cols            =   3
      FixedCols       =   0
   End
   Begin MSFlexGridLib.MSFlexGrid flxPrices 
      Height          =   1215
      Left            =   3000
      TabIndex        =   1
      Top             =   120
      Width           =   2880
      _ExtentX        =   5080
      _ExtentY        =   2143
      _Version        =   393216
      Rows            =   3
      FixedRows       =   1
      BackColor       =   &H00C0FFFF&
      GridColor       =   &H00FF0000&
   End
   Begin TabDlg.SSTab tabPages 
      Height          =   2055
      Left            =   120
      TabIndex        =   2
      Top             =   1440
      Width           =   5775
      _ExtentX        =   10186
      _ExtentY        =   3625
      _Version        =   327681
      Tabs            =   4
      TabsPerRow      =   4
      Tab             =   1
      TabHeight       =   420
      TabCaption(0)   =   "&General"
      TabCaption(1)   =   "&Prices"
      TabCaption(2)   =   "&Notes"
      TabCaption(3)   =   "History"
      Begin VB.CommandButton cmdOnTheFirstTab 
         Caption         =   "Not shown"
         Height          =   375
         Left            =   -74760
         TabIndex        =   3
         Top             =   600
         Width           =   1215
      End
      Begin VB.TextBox txtPrice 
         Height          =   285
         Left            =   240
         TabIndex        =   4
         Text            =   "12.50"
         Top             =   720
         Width           =   1215
      End
      Begin VB.Label lblPrice 
         Caption         =   "Shown on the current tab"
         Height          =   255
         Left            =   1680
         TabIndex        =   5
         Top             =   750
         Width           =   2415
      End
   End
End
Attribute VB_Name = "frmGrids"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
