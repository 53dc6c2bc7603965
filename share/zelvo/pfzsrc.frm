VERSION 4.00
Begin VB.Form frmPfzSource
   Caption         =   "Plinth Form Designer template"
   ClientHeight    =   9015
   ClientLeft      =   660
   ClientTop       =   945
   ClientWidth     =   9600
   Height          =   9420
   Left            =   600
   ScaleHeight     =   9015
   ScaleWidth      =   9600
   Top             =   600
   Width           =   9720
   Begin VB.PictureBox pctProperty
      Height          =   4455
      Left            =   120
      ScaleHeight     =   4395
      ScaleWidth      =   4155
      TabIndex        =   0
      Top             =   120
      Width           =   4215
   End
   Begin VB.CommandButton btnGetProp
      Caption         =   "&Get Properties"
      Height          =   375
      Left            =   120
      TabIndex        =   1
      Top             =   4695
      Width           =   1935
   End
   Begin VB.CommandButton btnSetProp
      Caption         =   "&Set Properties"
      Height          =   375
      Left            =   2400
      TabIndex        =   2
      Top             =   4695
      Width           =   1935
   End
   Begin VB.PictureBox pctMethods
      Height          =   4950
      Left            =   4455
      ScaleHeight     =   4890
      ScaleWidth      =   4245
      TabIndex        =   3
      Top             =   120
      Width           =   4305
   End
   Begin VB.VScrollBar vsbProperty
      Height          =   4395
      LargeChange     =   25
      Left            =   8880
      Max             =   100
      SmallChange     =   5
      TabIndex        =   4
      Top             =   120
      Width           =   240
   End
   Begin VB.VScrollBar vsbMethod
      Height          =   4890
      LargeChange     =   25
      Left            =   9240
      Max             =   100
      SmallChange     =   5
      TabIndex        =   5
      Top             =   120
      Width           =   240
   End
   Begin VB.Frame frmMethod
      Caption         =   "Method"
      Height          =   3600
      Left            =   120
      TabIndex        =   6
      Top             =   5280
      Width           =   4005
   End
   Begin VB.CommandButton btnMethod
      Caption         =   "Call"
      Height          =   315
      Left            =   4455
      TabIndex        =   7
      Top             =   5280
      Width           =   1575
   End
   Begin VB.TextBox PFGenNum
      Height          =   285
      Left            =   4455
      TabIndex        =   8
      Text            =   ""
      Top             =   5715
      Width           =   1095
   End
   Begin VB.TextBox PFGenString
      Height          =   285
      Left            =   4455
      TabIndex        =   9
      Text            =   ""
      Top             =   6120
      Width           =   2175
   End
   Begin VB.TextBox PFDt
      Height          =   285
      Left            =   4455
      TabIndex        =   10
      Text            =   ""
      Top             =   6525
      Width           =   1695
   End
   Begin VB.CheckBox PFBool
      Caption         =   ""
      Height          =   255
      Left            =   4455
      TabIndex        =   11
      Top             =   6930
      Width           =   255
   End
End
Attribute VB_Name = "frmPfzSource"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Private gBase As clsName

Private Sub Form_Load()
    ' gBase is the {{clsName}} object that this form shows: "Get Properties" shows its
    ' properties, "Set Properties" hands the values back, each frame's button calls a method.
    Set gBase = New {{clsName}}
    ' The new object's properties are shown at once.
    btnGetProp_Click
End Sub

Private Sub btnGetProp_Click()
    ' Shows each property of gBase in its control. A property that cannot be read is
    ' reported, and the others are still shown.
    On Error GoTo btnGetProp_Failed
    GoTo btnGetProp_Run

btnGetProp_Failed:
    MsgBox Err.Description, vbExclamation, Err.Source
    Resume Next
btnGetProp_Run:
End Sub

Private Sub btnSetProp_Click()
    ' Hands the value in each control to its property of gBase. A value that the object
    ' refuses is reported, and the others are still handed on.
    On Error GoTo btnSetProp_Failed
    GoTo btnSetProp_Run

btnSetProp_Failed:
    MsgBox Err.Description, vbExclamation, Err.Source
    Resume Next
btnSetProp_Run:
End Sub

Private Sub btnMethod_Click()
    ' Calls the method of gBase with the values of the argument controls in this frame; a
    ' function's result goes to the control before the button. An error the call raises is shown.
    On Error GoTo btnMethod_Failed
    GoTo btnMethod_Run

btnMethod_Failed:
    MsgBox Err.Description, vbExclamation, Err.Source
    Exit Sub
btnMethod_Run:
End Sub

Private Sub vsbProperty_Change()
    ' Scrolls the other controls in this bar's container: the bar's position, from 0 to Max,
    ' is the share of their overflow below the container that is moved up out of sight.
    Static sngPfzShifted As Single
    Dim ctlPfzEach As Control
    Dim sngPfzBottom As Single
    Dim sngPfzShift As Single
    For Each ctlPfzEach In Controls
        If ctlPfzEach.Container Is vsbProperty.Container And Not ctlPfzEach Is vsbProperty Then
            If ctlPfzEach.Top + ctlPfzEach.Height + sngPfzShifted > sngPfzBottom Then
                sngPfzBottom = ctlPfzEach.Top + ctlPfzEach.Height + sngPfzShifted
            End If
        End If
    Next
    sngPfzShift = (sngPfzBottom - vsbProperty.Container.ScaleHeight) * vsbProperty.Value / vsbProperty.Max
    If sngPfzShift < 0 Then sngPfzShift = 0
    For Each ctlPfzEach In Controls
        If ctlPfzEach.Container Is vsbProperty.Container And Not ctlPfzEach Is vsbProperty Then
            ctlPfzEach.Top = ctlPfzEach.Top + sngPfzShifted - sngPfzShift
        End If
    Next
    sngPfzShifted = sngPfzShift
End Sub

Private Sub vsbMethod_Change()
    ' Scrolls the method frames in this bar's container, as the properties' bar does.
    Static sngPfzShifted As Single
    Dim ctlPfzEach As Control
    Dim sngPfzBottom As Single
    Dim sngPfzShift As Single
    For Each ctlPfzEach In Controls
        If ctlPfzEach.Container Is vsbMethod.Container And Not ctlPfzEach Is vsbMethod Then
            If ctlPfzEach.Top + ctlPfzEach.Height + sngPfzShifted > sngPfzBottom Then
                sngPfzBottom = ctlPfzEach.Top + ctlPfzEach.Height + sngPfzShifted
            End If
        End If
    Next
    sngPfzShift = (sngPfzBottom - vsbMethod.Container.ScaleHeight) * vsbMethod.Value / vsbMethod.Max
    If sngPfzShift < 0 Then sngPfzShift = 0
    For Each ctlPfzEach In Controls
        If ctlPfzEach.Container Is vsbMethod.Container And Not ctlPfzEach Is vsbMethod Then
            ctlPfzEach.Top = ctlPfzEach.Top + sngPfzShifted - sngPfzShift
        End If
    Next
    sngPfzShifted = sngPfzShift
End Sub

Public Property Get PFGenNumVal() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    PFGenNumVal = Val(PFGenNum.Text)
End Property

Public Property Let PFGenNumVal(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    PFGenNum.Text = CStr(vGiven)
End Property

Public Property Get PFGenStringVal() As String
    PFGenStringVal = PFGenString.Text
End Property

Public Property Let PFGenStringVal(ByVal sGiven As String)
    PFGenString.Text = sGiven
End Property

Public Property Get PFDtVal() As Date
    ' The box read as a date in the system's date format; a blank box is no date.
    PFDtVal = CDate(PFDt.Text)
End Property

Public Property Let PFDtVal(ByVal dtGiven As Date)
    PFDt.Text = Format$(dtGiven, "General Date")
End Property

Public Property Get PFBoolVal() As Boolean
    ' A checked box is True.
    PFBoolVal = (PFBool.Value = vbChecked)
End Property

Public Property Let PFBoolVal(ByVal bGiven As Boolean)
    If bGiven Then
        PFBool.Value = vbChecked
    Else
        PFBool.Value = vbUnchecked
    End If
End Property

