/*
 * Renders the form once into a pixmap while the dialog is being built and keeps no reference to
 * the form, so later changes to it don't show.
 */
#include "gui/FormPictureDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/Ansi.h"
#include "gui/FormPicture.h"
#include "model/clsControl.h"
#include "model/clsModule.h"

namespace zelvo::gui {

namespace {

// The most of the screen the dialog takes before its picture scrolls.
constexpr int MaxShownWidth = 1000;
constexpr int MaxShownHeight = 700;

} // namespace

FormPictureDialog::FormPictureDialog(const clsModule& form, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("formPictureDialog"));
    // A module without a control gets an empty title.
    setWindowTitle(form.Control ? FromAnsi(form.Control->ControlName) : QString());
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("formPicture"));
    picture->setPixmap(QPixmap::fromImage(DrawForm(form, 1)));
    auto* area = new QScrollArea;
    // The pixmap is already set, because the area sizes the label to its hint here; it also takes
    // ownership of it.
    area->setWidget(picture);
    // The frame takes its width on both sides: with a width of 1, a 1200 by 500 picture needs 1202
    // by 502, and the minimum becomes 1000 by 502.
    const QSize shown = picture->sizeHint() + QSize(2 * area->frameWidth(), 2 * area->frameWidth());
    area->setMinimumSize(std::min(shown.width(), MaxShownWidth),
                         std::min(shown.height(), MaxShownHeight));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area);
    layout->addWidget(buttons);
}

} // namespace zelvo::gui
