VERSION 5.00
Object = "{A}#1.0#0"; "A.OCX"
