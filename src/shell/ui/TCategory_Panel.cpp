#include "shell/ui/TCategory_Panel.h"

#include "shell/ui/Style.h"
#include "shell/ui/TIPv4_Boxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

namespace quillon {

namespace {
const QColor Header_Top(252, 252, 250);
const QColor Header_Bottom(232, 230, 218);
const QColor Header_Line(200, 198, 186);
const QColor Disabled_Grey(180, 180, 180);
} // namespace

TCategory_Panel::TCategory_Panel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    Set_Focus_Policy();
    m_client = new QWidget(this);
    m_client->setObjectName(name + QStringLiteral("_Client"));
    Place_Client();
    resize(width(), Current_Height());
}

void TCategory_Panel::Set_Caption(const QString& caption) {
    m_caption = caption;
    update(Header_Rect());
}

void TCategory_Panel::Set_Expanded(bool expanded) {
    if (m_expanded == expanded) return;
    m_expanded = expanded;
    m_client->setVisible(expanded);
    Set_Focus_Policy();
    resize(width(), Current_Height());
    update();
    Q_EMIT Height_Changed();
    if (expanded)
        Q_EMIT On_Expand();
    else
        Q_EMIT On_Collapse();
}

void TCategory_Panel::Set_Focus_Policy() {
    // Tab goes from field to field: an expanded panel's header is skipped (a click or a key on
    // it still toggles it); a collapsed one is a stop, so that the keyboard can open it.
    setFocusPolicy(m_expanded ? Qt::NoFocus : Qt::TabFocus);
}

void TCategory_Panel::Set_Full_Height(int height) {
    height = std::max(height, int(Header_Height));
    if (height == m_fullHeight) return;
    m_fullHeight = height;
    Place_Client();
    resize(width(), Current_Height());
    Q_EMIT Height_Changed();
}

void TCategory_Panel::Place_Client() {
    m_client->setGeometry(0, Header_Height, width(), m_fullHeight - Header_Height);
}

void TCategory_Panel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place_Client();
}

void TCategory_Panel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) update(Header_Rect());
}

void TCategory_Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRect h = Header_Rect();
    QLinearGradient g(h.topLeft(), h.bottomLeft());
    g.setColorAt(0, Header_Top);
    g.setColorAt(1, Header_Bottom);
    p.fillRect(h, g);
    p.setPen(Header_Line);
    p.drawLine(h.bottomLeft(), h.bottomRight());
    if (m_expanded) p.drawLine(QPoint(0, height() - 1), QPoint(width() - 1, height() - 1));

    const QColor ink = isEnabled() ? style::Title_Grey : Disabled_Grey;
    p.setPen(ink);
    p.setFont(style::Bold_Font());
    p.drawText(h.adjusted(8, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_caption);

    // Chevron: points up while expanded (click collapses), down while collapsed.
    const int cx = h.right() - 14;
    const int cy = h.center().y() + 1;
    QPainterPath chevron;
    const int dy = m_expanded ? -2 : 2;
    chevron.moveTo(cx - 4, cy - dy);
    chevron.lineTo(cx, cy + dy);
    chevron.lineTo(cx + 4, cy - dy);
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    if (hasFocus()) {
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.drawRect(h.adjusted(2, 2, -3, -3));
    }
}

void TCategory_Panel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Header_Rect().contains(event->position().toPoint())) {
        Set_Expanded(!m_expanded);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TCategory_Panel::keyPressEvent(QKeyEvent* event) {
    // Only the header's own keys: an Enter that a field of the panel passed on goes to the
    // window (its default button).
    const QWidget* focus = QApplication::focusWidget();
    const bool own = !(focus && focus != this && isAncestorOf(focus));
    if (own &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Set_Expanded(!m_expanded);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

TCategory_Panel_Group::TCategory_Panel_Group(const QString& name, QWidget* parent) : QScrollArea(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(name + QStringLiteral("_Content"));
    setWidget(m_content);
    verticalScrollBar()->setSingleStep(Line_Step);
    qApp->installEventFilter(this);
    // Whichever way the focus arrives (Tab, Shift+Tab from the buttons, a click, a program),
    // the focused control is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && m_content->isAncestorOf(now)) Show_Control(now);
    });
}

TCategory_Panel_Group::~TCategory_Panel_Group() {
    qApp->removeEventFilter(this);
}

void TCategory_Panel_Group::Add_Panel(TCategory_Panel* panel) {
    panel->setParent(m_content);
    m_panels.append(panel);
    connect(panel, &TCategory_Panel::Height_Changed, this, &TCategory_Panel_Group::Stack);
    panel->show();
    Stack();
}

void TCategory_Panel_Group::Stack() {
    const int w = viewport()->width();
    int top = 0;
    for (TCategory_Panel* panel : m_panels) {
        if (panel->isHidden()) continue;
        panel->setGeometry(0, top, w, panel->Current_Height());
        top += panel->Current_Height();
    }
    m_content->resize(w, top);
}

void TCategory_Panel_Group::Show_Control(QWidget* control) {
    // A byte box is shown together with the rest of its address.
    QWidget* shown = control;
    if (auto* row = qobject_cast<TIPv4_Boxes*>(control->parentWidget())) shown = row;
    if (!m_content->isAncestorOf(shown)) return;
    // The whole control, with a little room around it; a control taller than the view
    // shows its top.
    constexpr int Margin = 6;
    const QRect r(shown->mapTo(m_content, QPoint(0, 0)), shown->size());
    QScrollBar* bar = verticalScrollBar();
    const int view = viewport()->height();
    if (r.top() - Margin < bar->value() || r.height() + 2 * Margin > view)
        bar->setValue(r.top() - Margin);
    else if (r.bottom() + 1 + Margin > bar->value() + view)
        bar->setValue(r.bottom() + 1 + Margin - view);
}

void TCategory_Panel_Group::Scroll_Lines(int lines) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + lines * bar->singleStep());
}

void TCategory_Panel_Group::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    Stack();
}

bool TCategory_Panel_Group::eventFilter(QObject* watched, QEvent* event) {
    // The scroll area follows the size of its content through its own filter.
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return QScrollArea::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    if (w != viewport() && !viewport()->isAncestorOf(w)) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int lines = Lines_Per_Notch();
    if (lines >= 1) Scroll_Lines(wheel->angleDelta().y() <= 0 ? lines : -lines);
    event->accept();
    return true;
}

} // namespace quillon
