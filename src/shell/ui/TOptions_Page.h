#pragma once
// A page that a subsystem adds to the options dialog (the composition root adds it, so that the
// dialog needs nothing of the subsystem): its tab title follows the language, and it hears when
// the user opens it.
#include <QString>
#include <QWidget>

namespace quillon {

class TOptions_Page : public QWidget {
public:
    using QWidget::QWidget;
    virtual QString Title() const = 0;
    virtual void Set_Lang() = 0;
    // The page became the current one (work it needs only when seen is done here).
    virtual void Opened() {}
};

} // namespace quillon
