#!/usr/bin/env bash
# The main job of `make run`, on the built programs in the given build folder: copies a button
# with its event code, and a procedure, from a template into a copy of the sample form, copies
# the button under a Greek name into the Greek form, merges a counter from a class template into
# the sample form, and shows what it did and the resulting module.
set -euo pipefail
build=${1:-build}
zelvo="$build/bin/Zelvo32"
examples="$(cd "$(dirname "$0")/../examples" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program registers itself in its settings file at every start; the sample keeps that file
# in its own folder.
export ZELVO_WINDIR="$work"
cp "$examples"/Sample.vbp "$examples"/*.frm "$examples"/*.cls "$examples"/*.bas "$work/"

echo "== Tags of the template tmplButtons.frm (name, value, kind)"
"$zelvo" tags "$examples/tmplButtons.frm"
echo
echo "== Copying cmdSave as cmdApply with its event code, and LogEvent, into frmSample.frm"
"$zelvo" copy "$examples/tmplButtons.frm" "$work/frmSample.frm" \
    --control cmdSave --tag cmdSave=cmdApply --tag Object=m_Customer \
    --procedure "Public Sub LogEvent(ByVal szWhat As String)" \
    --project "$work/Sample.vbp" | sed "s|$work/||"
echo
echo "== Copying it again under the same name is refused, and the module stays as it is"
"$zelvo" copy "$examples/tmplButtons.frm" "$work/frmSample.frm" \
    --control cmdSave --tag cmdSave=cmdApply 2>&1 || true
echo
echo "== Copying cmdSave into the Greek form frmGreek.frm (code page 1253, from its font's"
echo "   character set) as cmdΑποθήκευση, its object m_Πελάτης: the Greek lands as 1253 bytes"
"$zelvo" copy "$examples/tmplButtons.frm" "$work/frmGreek.frm" \
    --control cmdSave --tag cmdSave=cmdΑποθήκευση --tag Object=m_Πελάτης | sed "s|$work/||"
"$zelvo" show "$work/frmGreek.frm" | grep -F "cmdΑποθήκευση"
echo
echo "== Merging a counter from tmplCounter.cls: its declarations, then its Form_Load"
"$zelvo" copy "$examples/tmplCounter.cls" "$work/frmSample.frm" --declarations \
    --tag Counter=Loads | sed "s|$work/||"
"$zelvo" merge "$examples/tmplCounter.cls" "$work/frmSample.frm" --tag Counter=Loads \
    --from "Private Sub Form_Load()" --into "Private Sub Form_Load()" | sed "s|$work/||"
echo
echo "== The resulting frmSample.frm"
tr -d '\r' <"$work/frmSample.frm"
