VERSION 5.00
Object = "*\A..\ctl\Gauge.vbp"
Begin VB.Form frmGauge
   Begin prjGauge.Gauge gau
   End
End
Attribute VB_Name = "frmGauge"