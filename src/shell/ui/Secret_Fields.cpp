/*
 * Builds the eye toggle that unmasks a line edit, painting its icon in code, and reads a
 * user-chosen file as UTF-8 text, reporting failures through IMessages.
 */
#include "shell/ui/Secret_Fields.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Platform.h"
#include "shell/core/Shared_Texts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quillon {

QIcon Eye_Icon() {
    QPixmap eye(16, 16);
    eye.fill(Qt::transparent);
    QPainter p(&eye);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(80, 80, 80), 1.4));
    QPainterPath lid;
    // Two quadratic curves from the left to the right corner, pulled up and then down toward (8,
    // 1.5) and (8, 14.5), form the lid.
    lid.moveTo(1.5, 8);
    lid.quadTo(8, 1.5, 14.5, 8);
    lid.quadTo(8, 14.5, 1.5, 8);
    p.drawPath(lid);
    p.setBrush(QColor(80, 80, 80));
    p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
    return QIcon(eye);
}

QAction* Add_Show_Toggle(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    QAction* show = edit->addAction(Eye_Icon(), QLineEdit::TrailingPosition);
    show->setObjectName(edit->objectName() + QStringLiteral("_Show"));
    show->setCheckable(true);
    show->setText(T(Txt_Show));
    show->setToolTip(T(Txt_Show));
    // With edit as context the connection ends when the edit is destroyed; checked shows plain
    // text, unchecked masks it again.
    QObject::connect(show, &QAction::toggled, edit, [edit](bool shown) {
        edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    return show;
}

std::optional<QString> Load_Text_File(QWidget* parent, IMessages& messages,
                                      const std::function<QString()>& chooser) {
    const QString path = chooser ? chooser() : QFileDialog::getOpenFileName(parent, T(Txt_Load_From_File));
    // An empty path means the dialog was cancelled: no message, no text.
    if (path.isEmpty()) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        messages.Error(T(Txt_File_Cannot_Be_Read).arg(QDir::toNativeSeparators(path), f.errorString()));
        return std::nullopt;
    }
    return QString::fromUtf8(f.readAll());
}

} // namespace quillon
