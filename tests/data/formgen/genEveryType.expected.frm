VERSION 4.00
Begin VB.Form frmEveryType
   Height          =   5700
   Width           =   9000
   Top             =   1000
   Left            =   850
   ScaleMode       =   1
   Caption         =   "frmEveryType"
   Begin VB.PictureBox pctProperty
      Height          =   4455
      Left            =   120
      ScaleHeight     =   4395
      ScaleWidth      =   4155
      TabIndex        =   25
      Top             =   120
      Width           =   4215
      Begin VB.CheckBox Active
         Caption         =   ""
         Height          =   255
         Left            =   605
         TabIndex        =   0
         Top             =   25
         Width           =   255
      End
      Begin VB.TextBox Count
         Height          =   285
         Left            =   2820
         TabIndex        =   11
         Text            =   ""
         Top             =   925
         Width           =   1095
      End
      Begin VB.TextBox Created
         Height          =   285
         Left            =   605
         TabIndex        =   6
         Text            =   ""
         Top             =   1855
         Width           =   1695
      End
      Begin VB.TextBox Due
         Height          =   285
         Left            =   605
         TabIndex        =   5
         Text            =   ""
         Top             =   1545
         Width           =   1695
      End
      Begin VB.TextBox Level
         Height          =   285
         Left            =   605
         TabIndex        =   3
         Text            =   ""
         Top             =   925
         Width           =   1095
      End
      Begin VB.TextBox Price
         Height          =   285
         Left            =   2820
         TabIndex        =   10
         Text            =   ""
         Top             =   615
         Width           =   1095
      End
      Begin VB.TextBox Ratio
         Height          =   285
         Left            =   605
         TabIndex        =   2
         Text            =   ""
         Top             =   615
         Width           =   1095
      End
      Begin VB.TextBox Secret
         Height          =   285
         Left            =   605
         TabIndex        =   8
         Text            =   ""
         Top             =   2475
         Width           =   2175
      End
      Begin VB.TextBox Serial
         Height          =   285
         Left            =   2820
         TabIndex        =   9
         Text            =   ""
         Top             =   305
         Width           =   1095
      End
      Begin VB.TextBox Stamp
         Height          =   285
         Left            =   605
         TabIndex        =   4
         Text            =   ""
         Top             =   1235
         Width           =   1695
      End
      Begin VB.TextBox Title
         Height          =   285
         Left            =   605
         TabIndex        =   7
         Text            =   ""
         Top             =   2165
         Width           =   2175
      End
      Begin VB.TextBox Weight
         Height          =   285
         Left            =   605
         TabIndex        =   1
         Text            =   ""
         Top             =   305
         Width           =   1095
      End
      Begin VB.Label lblActive
         Caption         =   "Active"
         Left            =   130
         Top             =   25
         Height          =   195
         Width           =   450
      End
      Begin VB.Label lblWeight
         Caption         =   "Weight"
         Left            =   70
         Top             =   305
         Height          =   195
         Width           =   510
      End
      Begin VB.Label lblSerial
         Caption         =   "Serial"
         Left            =   2405
         Top             =   305
         Height          =   195
         Width           =   390
      End
      Begin VB.Label lblRatio
         Caption         =   "Ratio"
         Left            =   205
         Top             =   615
         Height          =   195
         Width           =   375
      End
      Begin VB.Label lblPrice
         Caption         =   "Price"
         Left            =   2435
         Top             =   615
         Height          =   195
         Width           =   360
      End
      Begin VB.Label lblLevel
         Caption         =   "Level"
         Left            =   190
         Top             =   925
         Height          =   195
         Width           =   390
      End
      Begin VB.Label lblCount
         Caption         =   "Count"
         Left            =   2375
         Top             =   925
         Height          =   195
         Width           =   420
      End
      Begin VB.Label lblStamp
         Caption         =   "Stamp"
         Left            =   130
         Top             =   1235
         Height          =   195
         Width           =   450
      End
      Begin VB.Label lblDue
         Caption         =   "Due"
         Left            =   280
         Top             =   1545
         Height          =   195
         Width           =   300
      End
      Begin VB.Label lblCreated
         Caption         =   "Created"
         Left            =   25
         Top             =   1855
         Height          =   195
         Width           =   555
      End
      Begin VB.Label lblTitle
         Caption         =   "Title"
         Left            =   280
         Top             =   2165
         Height          =   195
         Width           =   300
      End
      Begin VB.Label lblSecret
         Caption         =   "Secret"
         Left            =   115
         Top             =   2475
         Height          =   195
         Width           =   465
      End
      Begin VB.VScrollBar vsbProperty
         Height          =   4395
         LargeChange     =   25
         Left            =   3927
         Max             =   100
         SmallChange     =   5
         TabIndex        =   26
         Top             =   0
         Width           =   240
      End
   End
   Begin VB.PictureBox pctMethods
      Height          =   4950
      Left            =   4455
      ScaleHeight     =   4890
      ScaleWidth      =   4245
      TabIndex        =   27
      Top             =   120
      Width           =   4305
      Begin VB.Frame frmConvert
         Caption         =   "Convert"
         Height          =   950
         Left            =   75
         TabIndex        =   14
         Top             =   690
         Width           =   2870
         Begin VB.TextBox ConvertReturn
            Height          =   285
            Left            =   75
            TabIndex        =   17
            Text            =   ""
            Top             =   200
            Width           =   1095
         End
         Begin VB.CommandButton btnConvert
            Caption         =   "Convert"
            Height          =   315
            Left            =   1220
            TabIndex        =   18
            Top             =   200
            Width           =   1575
         End
         Begin VB.TextBox ConvertArg1
            Height          =   285
            Left            =   640
            TabIndex        =   15
            Text            =   ""
            Top             =   565
            Width           =   1095
         End
         Begin VB.CheckBox ConvertArg2
            Caption         =   ""
            Height          =   255
            Left            =   2380
            TabIndex        =   16
            Top             =   565
            Width           =   255
         End
         Begin VB.Label lblConvertArg1
            Caption         =   "dFactor"
            Left            =   75
            Top             =   565
            Height          =   195
            Width           =   540
         End
         Begin VB.Label lblConvertArg2
            Caption         =   "bRound"
            Left            =   1785
            Top             =   565
            Height          =   195
            Width           =   570
         End
      End
      Begin VB.Frame frmPlace
         Caption         =   "Place"
         Height          =   950
         Left            =   75
         TabIndex        =   19
         Top             =   1690
         Width           =   3315
         Begin VB.CommandButton btnPlace
            Caption         =   "Place"
            Height          =   315
            Left            =   75
            TabIndex        =   22
            Top             =   200
            Width           =   1575
         End
         Begin VB.TextBox PlaceArg1
            Height          =   285
            Left            =   2145
            TabIndex        =   20
            Text            =   ""
            Top             =   200
            Width           =   1095
         End
         Begin VB.TextBox PlaceArg2
            Height          =   285
            Left            =   640
            TabIndex        =   21
            Text            =   ""
            Top             =   565
            Width           =   2175
         End
         Begin VB.Label lblPlaceArg1
            Caption         =   "nRow"
            Left            =   1700
            Top             =   200
            Height          =   195
            Width           =   420
         End
         Begin VB.Label lblPlaceArg2
            Caption         =   "szLabel"
            Left            =   75
            Top             =   565
            Height          =   195
            Width           =   540
         End
      End
      Begin VB.Frame frmRestart
         Caption         =   "Restart"
         Height          =   615
         Left            =   75
         TabIndex        =   12
         Top             =   25
         Width           =   1725
         Begin VB.CommandButton btnRestart
            Caption         =   "Restart"
            Height          =   315
            Left            =   75
            TabIndex        =   13
            Top             =   200
            Width           =   1575
         End
      End
      Begin VB.VScrollBar vsbMethod
         Height          =   4890
         LargeChange     =   25
         Left            =   4017
         Max             =   100
         SmallChange     =   5
         TabIndex        =   28
         Top             =   0
         Width           =   240
      End
   End
   Begin VB.CommandButton btnSetProp
      Caption         =   "&Set Properties"
      Height          =   375
      Left            =   2400
      TabIndex        =   24
      Top             =   4695
      Width           =   1935
   End
   Begin VB.CommandButton btnGetProp
      Caption         =   "&Get Properties"
      Height          =   375
      Left            =   120
      TabIndex        =   23
      Top             =   4695
      Width           =   1935
   End
End
Attribute VB_Name = "frmEveryType"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Private gBase As EveryType
Private Sub Form_Load()
    ' gBase is the EveryType object that this form shows: "Get Properties" shows its
    ' properties, "Set Properties" hands the values back, each frame's button calls a method.
    Set gBase = New EveryType
    ' The new object's properties are shown at once.
    btnGetProp_Click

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
     gBase.Active = ActiveVal
     gBase.Count = CountVal
     gBase.Due = DueVal
     gBase.Level = LevelVal
     gBase.Price = PriceVal
     gBase.Ratio = RatioVal
     gBase.Secret = SecretVal
     gBase.Serial = SerialVal
     Set gBase.Stamp = StampVal
     gBase.Title = TitleVal
     gBase.Weight = WeightVal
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
     ActiveVal = gBase.Active
     CountVal = gBase.Count
     CreatedVal = gBase.Created
     DueVal = gBase.Due
     LevelVal = gBase.Level
     PriceVal = gBase.Price
     RatioVal = gBase.Ratio
     SerialVal = gBase.Serial
     TitleVal = gBase.Title
     WeightVal = gBase.Weight
End Sub

Public Property Get ActiveVal() As Boolean
    ' A checked box is True.
    ActiveVal = (Active.Value = vbChecked)

End Property

Public Property Let ActiveVal(ByVal bGiven As Boolean)
    If bGiven Then
        Active.Value = vbChecked
    Else
        Active.Value = vbUnchecked
    End If

End Property

Public Property Get CountVal() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    CountVal = Val(Count.Text)

End Property

Public Property Let CountVal(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    Count.Text = CStr(vGiven)

End Property

Public Property Let CreatedVal(ByVal dtGiven As Date)
    Created.Text = Format$(dtGiven, "General Date")

End Property

Public Property Get DueVal() As Date
    ' The box read as a date in the system's date format; a blank box is no date.
    DueVal = CDate(Due.Text)

End Property

Public Property Let DueVal(ByVal dtGiven As Date)
    Due.Text = Format$(dtGiven, "General Date")

End Property

Public Property Get LevelVal() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    LevelVal = Val(Level.Text)

End Property

Public Property Let LevelVal(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    Level.Text = CStr(vGiven)

End Property

Public Property Get PriceVal() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    PriceVal = Val(Price.Text)

End Property

Public Property Let PriceVal(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    Price.Text = CStr(vGiven)

End Property

Public Property Get RatioVal() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    RatioVal = Val(Ratio.Text)

End Property

Public Property Let RatioVal(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    Ratio.Text = CStr(vGiven)

End Property

Public Property Get SecretVal() As String
    SecretVal = Secret.Text

End Property

Public Property Get SerialVal() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    SerialVal = Val(Serial.Text)

End Property

Public Property Let SerialVal(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    Serial.Text = CStr(vGiven)

End Property

Public Property Get StampVal() As Date
    ' The box read as a date in the system's date format; a blank box is no date.
    StampVal = CDate(Stamp.Text)

End Property

Public Property Get TitleVal() As String
    TitleVal = Title.Text

End Property

Public Property Let TitleVal(ByVal sGiven As String)
    Title.Text = sGiven

End Property

Public Property Get WeightVal() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    WeightVal = Val(Weight.Text)

End Property

Public Property Let WeightVal(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    Weight.Text = CStr(vGiven)

End Property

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

Public Property Get ConvertReturnVal() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    ConvertReturnVal = Val(ConvertReturn.Text)

End Property

Public Property Let ConvertReturnVal(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    ConvertReturn.Text = CStr(vGiven)

End Property

Private Sub btnConvert_Click()
    ' Calls the method of gBase with the values of the argument controls in this frame; a
    ' function's result goes to the control before the button. An error the call raises is shown.
    On Error GoTo btnConvert_Failed
    GoTo btnConvert_Run

btnConvert_Failed:
    MsgBox Err.Description, vbExclamation, Err.Source
    Exit Sub
btnConvert_Run:
     ConvertReturnVal = gBase.Convert(ConvertArg1Val, ConvertArg2Val)
     Exit Sub
End Sub

Public Property Get ConvertArg1Val() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    ConvertArg1Val = Val(ConvertArg1.Text)

End Property

Public Property Let ConvertArg1Val(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    ConvertArg1.Text = CStr(vGiven)

End Property

Public Property Get ConvertArg2Val() As Boolean
    ' A checked box is True.
    ConvertArg2Val = (ConvertArg2.Value = vbChecked)

End Property

Public Property Let ConvertArg2Val(ByVal bGiven As Boolean)
    If bGiven Then
        ConvertArg2.Value = vbChecked
    Else
        ConvertArg2.Value = vbUnchecked
    End If

End Property

Private Sub btnPlace_Click()
    ' Calls the method of gBase with the values of the argument controls in this frame; a
    ' function's result goes to the control before the button. An error the call raises is shown.
    On Error GoTo btnPlace_Failed
    GoTo btnPlace_Run

btnPlace_Failed:
    MsgBox Err.Description, vbExclamation, Err.Source
    Exit Sub
btnPlace_Run:
     gBase.Place PlaceArg1Val, PlaceArg2Val
     Exit Sub
End Sub

Public Property Get PlaceArg1Val() As Variant
    ' The number in the box, for every kind of number: Val reads a blank box as 0.
    PlaceArg1Val = Val(PlaceArg1.Text)

End Property

Public Property Let PlaceArg1Val(ByVal vGiven As Variant)
    ' A Variant keeps the number's own kind, so a Single shows as 0.1, not 0.100000001.
    PlaceArg1.Text = CStr(vGiven)

End Property

Public Property Get PlaceArg2Val() As String
    PlaceArg2Val = PlaceArg2.Text

End Property

Public Property Let PlaceArg2Val(ByVal sGiven As String)
    PlaceArg2.Text = sGiven

End Property

Private Sub btnRestart_Click()
    ' Calls the method of gBase with the values of the argument controls in this frame; a
    ' function's result goes to the control before the button. An error the call raises is shown.
    On Error GoTo btnRestart_Failed
    GoTo btnRestart_Run

btnRestart_Failed:
    MsgBox Err.Description, vbExclamation, Err.Source
    Exit Sub
btnRestart_Run:
     gBase.Restart 
     Exit Sub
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

