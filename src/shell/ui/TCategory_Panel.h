#pragma once
// Collapsible category panels and the vertically scrolling group that stacks them. A panel
// has a header line (caption in bold grey, chevron on the right) and a client area below it
// where its rows sit at fixed places. Clicking the header of an enabled panel collapses or
// expands it; a collapsed panel is only as high as its header.
#include <QApplication>
#include <QScrollArea>
#include <QWidget>

#include <functional>

namespace quillon {

class TCategory_Panel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Header_Height = 24;

    explicit TCategory_Panel(const QString& name, QWidget* parent = nullptr);

    // The area below the header that holds the panel's controls.
    QWidget* Client() const { return m_client; }

    QString Caption() const { return m_caption; }
    void Set_Caption(const QString& caption);

    bool Expanded() const { return m_expanded; }
    void Set_Expanded(bool expanded);
    void Expand() { Set_Expanded(true); }
    void Collapse() { Set_Expanded(false); }

    // Height when expanded, header included.
    int Full_Height() const { return m_fullHeight; }
    void Set_Full_Height(int height);

    // Height it takes in the group now.
    int Current_Height() const { return m_expanded ? m_fullHeight : Header_Height; }

    QRect Header_Rect() const { return QRect(0, 0, width(), Header_Height); }

Q_SIGNALS:
    void On_Expand();
    void On_Collapse();
    void Height_Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Place_Client();
    void Set_Focus_Policy();

    QWidget* m_client;
    QString m_caption;
    bool m_expanded = true;
    int m_fullHeight = Header_Height;
};

class TCategory_Panel_Group : public QScrollArea {
    Q_OBJECT
public:
    // One wheel line, in pixels.
    static constexpr int Line_Step = 8;

    explicit TCategory_Panel_Group(const QString& name, QWidget* parent = nullptr);
    ~TCategory_Panel_Group() override;

    // Appends a panel below the others; the group keeps this order.
    void Add_Panel(TCategory_Panel* panel);
    const QList<TCategory_Panel*>& Panels() const { return m_panels; }

    // Puts each visible panel directly below the previous one.
    void Stack();

    // Scrolls so that a control inside a panel is wholly in view.
    void Show_Control(QWidget* control);

    // Scrolls by lines: positive down, negative up.
    void Scroll_Lines(int lines);

    // The wheel anywhere over the group's client area scrolls the group by the system's lines
    // per notch, one line down per step for a delta of 0 or less and up otherwise; the
    // controls below the pointer never see the wheel. With a setting below 1 nothing scrolls.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The system's lines per wheel notch (the desktop setting unless replaced, as tests do).
    std::function<int()> Lines_Per_Notch = [] { return QApplication::wheelScrollLines(); };

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content;
    QList<TCategory_Panel*> m_panels;
};

} // namespace quillon
