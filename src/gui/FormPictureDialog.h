#pragma once

#include <QDialog>

namespace zelvo {
class clsModule;
}

namespace zelvo::gui {

// The picture of a form module (DrawForm at scale 1), titled with the form's name, in a dialog
// that its OK button closes; a picture larger than the dialog scrolls.
class FormPictureDialog final : public QDialog {
    Q_OBJECT

public:
    explicit FormPictureDialog(const clsModule& form, QWidget* parent = nullptr);
};

} // namespace zelvo::gui
