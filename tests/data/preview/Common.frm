VERSION 5.00
Object = "{6B7E6392-850A-101B-AFC0-4210102A8DA7}#1.3#0"; "COMCTL32.OCX"
Begin VB.Form frmCommon 
   Caption         =   "Common controls"
   ClientHeight    =   4200
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   6000
   ScaleHeight     =   4200
   ScaleWidth      =   6000
   Begin ComctlLib.Toolbar tbrMain 
      Align           =   1  'Align Top
      Height          =   420
      Left            =   0
      TabIndex        =   0
      Top             =   0
      Width           =   6000
      _ExtentX        =   10583
      _ExtentY        =   741
      ButtonWidth     =   900
      ButtonHeight    =   360
      _Version        =   327682
      BeginProperty Buttons {0713E452-850A-101B-AFC0-4210102A8DA7} 
         NumButtons      =   4
         BeginProperty Button1 {0713F354-850A-101B-AFC0-4210102A8DA7} 
            Caption         =   "New"
            Key             =   ""
            Object.Tag             =   ""
         EndProperty
         BeginProperty Button2 {0713F354-850A-101B-AFC0-4210102A8DA7} 
            Caption         =   "Open"
            Key             =   ""
            Object.Tag             =   ""
         EndProperty
         BeginProperty Button3 {0713F354-850A-101B-AFC0-4210102A8DA7} 
            Key             =   ""
            Object.Tag             =   ""
            Style           =   3
         EndProperty
         BeginProperty Button4 {0713F354-850A-101B-AFC0-4210102A8DA7} 
            Caption         =   "Print"
            Key             =   ""
            Object.Tag             =   ""
         EndProperty
      EndProperty
   End
   Begin ComctlLib.ListView lvwFiles 
      Height          =   1335
      Left            =   120
      TabIndex        =   1
      Top             =   540
      Width           =   3135
      _ExtentX        =   5530
      _ExtentY        =   2355
      View            =   3
      LabelWrap       =   -1  'True
      HideSelection   =   -1  'True
      _Version        =   327682
      BeginProperty ColumnHeaders {0713E8C6-850A-101B-AFC0-4210102A8DA7} 
         NumItems        =   2
         BeginProperty ColumnHeader(1) {0713E8C7-850A-101B-AFC0-4210102A8DA7} 
            Key             =   ""
            Object.Tag             =   ""
            Text            =   "Name"
            Object.Width           =   1800
         EndProperty
         BeginProperty ColumnHeader(2) {0713E8C7-850A-101B-AFC0-4210102A8DA7} 
            SubItemIndex    =   1
            Key             =   ""
            Object.Tag             =   ""
            Text            =   "Size"
            Object.Width           =   900
         EndProperty
      EndProperty
   End
   Begin ComctlLib.TreeView tvwFolders 
      Height          =   1335
      Left            =   3360
      TabIndex        =   2
      Top             =   540
      Width           =   2535
      _ExtentX        =   4471
      _ExtentY        =   2355
      _Version        =   327682
      Style           =   7
   End
   Begin ComctlLib.TabStrip tabViews 
      Height          =   975
      Left            =   120
      TabIndex        =   3
      Top             =   1980
      Width           =   3135
      _ExtentX        =   5530
      _ExtentY        =   1720
      _Version        =   327682
      BeginProperty Tabs {0713E432-850A-101B-AFC0-4210102A8DA7} 
         NumTabs         =   2
         BeginProperty Tab1 {0713F341-850A-101B-AFC0-4210102A8DA7} 
            Caption         =   "Details"
            Key             =   ""
            Object.Tag             =   ""
            ImageVarType    =   2
         EndProperty
         BeginProperty Tab2 {0713F341-850A-101B-AFC0-4210102A8DA7} 
            Caption         =   "Summary"
            Key             =   ""
            Object.Tag             =   ""
            ImageVarType    =   2
         EndProperty
      EndProperty
   End
   Begin ComctlLib.ProgressBar prgCopy 
      Height          =   255
      Left            =   3360
      TabIndex        =   4
      Top             =   1980
      Width           =   2535
      _ExtentX        =   4471
      _ExtentY        =   450
      _Version        =   327682
      Appearance      =   1
      Value           =   40
   End
   Begin ComctlLib.Slider sldZoom 
      Height          =   495
      Left            =   3360
      TabIndex        =   5
      Top             =   2340
      Width           =   2055
      _ExtentX        =   3625
      _ExtentY        =   873
      _Version        =   327682
      Value           =   3
   End
   Begin ComctlLib.Slider sldLevel 
      Height          =   1095
      Left            =   5460
      TabIndex        =   6
      Top             =   2340
      Width           =   435
      _ExtentX        =   767
      _ExtentY        =   1931
      _Version        =   327682
      Orientation     =   1
      Max             =   5
      Value           =   1
   End
   Begin ComctlLib.StatusBar sbrMain 
      Align           =   2  'Align Bottom
      Height          =   315
      Left            =   0
      TabIndex        =   7
      Top             =   3885
      Width           =   6000
      _ExtentX        =   10583
      _ExtentY        =   556
      SimpleText      =   ""
      _Version        =   327682
      BeginProperty Panels {0713E89E-850A-101B-AFC0-4210102A8DA7} 
         NumPanels       =   2
         BeginProperty Panel1 {0713E89F-850A-101B-AFC0-4210102A8DA7} 
            Object.Width           =   3000
            Text            =   "Ready"
            TextSave        =   "Ready"
            Key             =   ""
            Object.Tag             =   ""
         EndProperty
         BeginProperty Panel2 {0713E89F-850A-101B-AFC0-4210102A8DA7} 
            Text            =   "NUM"
            TextSave        =   "NUM"
            Key             =   ""
            Object.Tag             =   ""
         EndProperty
      EndProperty
   End
   Begin ComctlLib.ImageList imlIcons 
      Left            =   120
      Top             =   3120
      _ExtentX        =   1005
      _ExtentY        =   1005
      _Version        =   327682
   End
End
Attribute VB_Name = "frmCommon"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
