#pragma once
// An IPv4 address edited as four boxes of one byte each, with dots between them. Typing "."
// moves the focus to the next box and is never inserted.
#include <QLineEdit>
#include <QWidget>

namespace quillon {

class TByte_Box : public QLineEdit {
    Q_OBJECT
public:
    explicit TByte_Box(QWidget* parent = nullptr);
    TByte_Box* next = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TIPv4_Boxes : public QWidget {
    Q_OBJECT
public:
    // The boxes are named `baseName` + "1" .. "4" (for example E_OPC_UA_Client_IP1).
    TIPv4_Boxes(const QString& baseName, QWidget* parent = nullptr);

    TByte_Box* Box(int i) const { return m_boxes[i]; } // 0..3
    QString Text() const;                              // "a.b.c.d" as typed
    void Set_Text(const QString& dotted);
    void Set_Parts(const QString& p1, const QString& p2, const QString& p3, const QString& p4);

Q_SIGNALS:
    void Changed();

private:
    TByte_Box* m_boxes[4];
};

} // namespace quillon
