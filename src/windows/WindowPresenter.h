#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "vbrt/Error.h"

// A tool window is shown without being modal: the host installs, per kind of window, a presenter
// that puts it on the screen and keeps it while it is open.
namespace zelvo {

template <class Form> using WindowPresenter = std::function<void(const std::shared_ptr<Form>&)>;

template <class Form> WindowPresenter<Form>& InstalledPresenter() {
    static WindowPresenter<Form> presenter;
    return presenter;
}

// Installs the presenter of that kind of window (an empty one removes it); answers the one it
// replaces.
template <class Form> WindowPresenter<Form> InstallPresenter(WindowPresenter<Form> presenter) {
    return std::exchange(InstalledPresenter<Form>(), std::move(presenter));
}

// Installs a presenter for as long as it lives, then puts the previous one back.
template <class Form> class PresenterScope {
public:
    explicit PresenterScope(WindowPresenter<Form> presenter)
        : previous_(InstallPresenter<Form>(std::move(presenter))) {}
    PresenterScope(const PresenterScope&) = delete;
    PresenterScope& operator=(const PresenterScope&) = delete;
    ~PresenterScope() { InstallPresenter<Form>(std::move(previous_)); }

private:
    WindowPresenter<Form> previous_;
};

// Shows the window (its Form model) without making it modal and hands it to the installed
// presenter; a closed window is not shown again, and without a presenter it is only marked shown.
template <class Form> void Show(const std::shared_ptr<Form>& window) {
    auto& form = vbrt::Required(window).Form;
    form.Show();
    if (const WindowPresenter<Form>& present = InstalledPresenter<Form>();
        present && form.Shown()) {
        present(window);
    }
}

} // namespace zelvo
