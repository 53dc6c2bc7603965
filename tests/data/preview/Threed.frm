VERSION 4.00
Begin VB.Form frmThreed 
   Caption         =   "3D controls"
   ClientHeight    =   3000
   ClientLeft      =   1140
   ClientTop       =   1515
   ClientWidth     =   4800
   ScaleHeight     =   3000
   ScaleWidth      =   4800
   Begin Threed.SSPanel pnlStatus 
      Align           =   2  'Align Bottom
      Height          =   375
      Left            =   0
      TabIndex        =   0
      Top             =   2625
      Width           =   4800
      _Version        =   65536
      _ExtentX        =   8467
      _ExtentY        =   661
      _StockProps     =   15
      Caption         =   "Ready"
      BackColor       =   12632256
      BevelOuter      =   1
      Alignment       =   1
   End
   Begin Threed.SSPanel pnlTwoBevels 
      Height          =   855
      Left            =   2640
      TabIndex        =   1
      Top             =   120
      Width           =   2040
      _Version        =   65536
      Caption         =   "Raised in inset"
      BevelWidth      =   2
      BorderWidth     =   2
      BevelInner      =   1
   End
   Begin Threed.SSFrame fraChoice 
      Height          =   1335
      Left            =   120
      TabIndex        =   2
      Top             =   120
      Width           =   2400
      _Version        =   65536
      Caption         =   "Centred caption"
      Alignment       =   2
      Begin Threed.SSCheck chkKeep 
         Height          =   255
         Left            =   120
         TabIndex        =   3
         Top             =   300
         Width           =   2055
         _Version        =   65536
         Caption         =   "&Keep a copy"
         Value           =   -1  'True
      End
      Begin Threed.SSOption optFirst 
         Height          =   255
         Left            =   120
         TabIndex        =   4
         Top             =   600
         Width           =   2055
         _Version        =   65536
         Caption         =   "&First"
         Value           =   -1  'True
      End
      Begin Threed.SSOption optSecond 
         Height          =   255
         Left            =   120
         TabIndex        =   5
         Top             =   900
         Width           =   2055
         _Version        =   65536
         Caption         =   "&Second"
      End
   End
   Begin Threed.SSCommand cmdGo 
      Height          =   375
      Left            =   2640
      TabIndex        =   6
      Top             =   1080
      Width           =   1215
      _Version        =   65536
      Caption         =   "&Go"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   8.25
         Charset         =   0
         Weight          =   700
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
   End
   Begin Threed.SSCommand cmdSmall 
      Height          =   300
      Left            =   3960
      TabIndex        =   7
      Top             =   1080
      Width           =   720
      _Version        =   65536
      Caption         =   "Stop"
   End
   Begin Threed.SSRibbon rbnUp 
      Height          =   375
      Left            =   120
      TabIndex        =   8
      Top             =   1560
      Width           =   375
      _Version        =   65536
   End
   Begin Threed.SSRibbon rbnDown 
      Height          =   375
      Left            =   495
      TabIndex        =   9
      Top             =   1560
      Width           =   375
      _Version        =   65536
      Value           =   -1  'True
   End
   Begin Acme.Gauge gauExtremelyLongControlName 
      Height          =   300
      Left            =   1080
      TabIndex        =   10
      Top             =   1560
      Width           =   1440
      BackColor       =   &H00FFFFFF&
   End
   Begin Acme.Gauge gauFlat 
      Height          =   120
      Left            =   1080
      TabIndex        =   11
      Top             =   1980
      Width           =   1440
   End
End
Attribute VB_Name = "frmThreed"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
