VERSION 4.00
Begin VB.Form genTemplate
   Caption         =   "Generated form's samples"
   ClientHeight    =   5205
   ClientLeft      =   900
   ClientTop       =   1410
   ClientWidth     =   8880
   Height          =   5700
   Left            =   850
   Top             =   1000
   Width           =   9000
   Begin VB.PictureBox pctProperty
      Height          =   4000
      Left            =   120
      ScaleHeight     =   3945
      ScaleWidth      =   4140
      TabIndex        =   0
      Top             =   120
      Width           =   4200
   End
   Begin VB.PictureBox pctMethods
      Height          =   4600
      Left            =   4440
      ScaleHeight     =   4545
      ScaleWidth      =   4245
      TabIndex        =   1
      Top             =   120
      Width           =   4300
   End
   Begin VB.Frame frmMethod
      Caption         =   "Method"
      Height          =   1000
      Left            =   120
      TabIndex        =   2
      Top             =   4200
      Width           =   4000
   End
   Begin VB.CommandButton btnMethod
      Caption         =   "Call"
      Height          =   300
      Left            =   120
      TabIndex        =   3
      Top             =   4800
      Width           =   900
   End
   Begin VB.VScrollBar vsbMethod
      Height          =   4600
      Left            =   8500
      TabIndex        =   4
      Top             =   120
      Width           =   255
   End
   Begin VB.CommandButton btnSetProp
      Caption         =   "Set"
      Height          =   300
      Left            =   1200
      TabIndex        =   5
      Top             =   4800
      Width           =   900
   End
   Begin VB.CommandButton btnGetProp
      Caption         =   "Get"
      Height          =   300
      Left            =   2280
      TabIndex        =   6
      Top             =   4800
      Width           =   900
   End
   Begin VB.VScrollBar vsbProperty
      Height          =   4000
      Left            =   4000
      TabIndex        =   7
      Top             =   120
      Width           =   255
   End
   Begin VB.TextBox PFGenNum
      Height          =   285
      Left            =   0
      TabIndex        =   8
      Text            =   "0"
      Top             =   0
      Width           =   1200
   End
   Begin VB.TextBox PFGenString
      Height          =   285
      Left            =   0
      TabIndex        =   9
      Top             =   0
      Width           =   1800
   End
   Begin VB.TextBox PFDt
      Height          =   285
      Left            =   0
      TabIndex        =   10
      Top             =   0
      Width           =   1200
   End
   Begin VB.CheckBox PFBool
      Height          =   255
      Left            =   0
      TabIndex        =   11
      Top             =   0
      Width           =   255
   End
End
Attribute VB_Name = "genTemplate"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit
Private gBase As {{clsName}}

Private Sub Form_Load()
    Set gBase = New {{clsName}}
End Sub

Private Sub btnGetProp_Click()
    ' Shows what the object holds.
End Sub

Private Sub btnSetProp_Click()
    ' Hands the values shown to the object.
End Sub

Private Sub btnMethod_Click()
    ' Calls the method with the values shown.
End Sub

Public Property Get PFGenNumVal() As Variant
    PFGenNumVal = Val(PFGenNum.Text)
End Property

Public Property Let PFGenNumVal(ByVal vNew As Variant)
    PFGenNum.Text = CStr(vNew)
End Property

Public Property Get PFGenStringVal() As String
    PFGenStringVal = PFGenString.Text
End Property

Public Property Let PFGenStringVal(ByVal szNew As String)
    PFGenString.Text = szNew
End Property

Public Property Get PFDtVal() As Date
    PFDtVal = CDate(PFDt.Text)
End Property

Public Property Let PFDtVal(ByVal dtNew As Date)
    PFDt.Text = Format$(dtNew)
End Property

Public Property Get PFBoolVal() As Boolean
    PFBoolVal = (PFBool.Value = 1)
End Property

Public Property Let PFBoolVal(ByVal bNew As Boolean)
    PFBool.Value = IIf(bNew, 1, 0)
End Property
