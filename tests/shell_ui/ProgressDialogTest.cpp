// The progress window: it stays while the operation runs, shows its text and progress, and
// Cancel, Escape or closing it ask the operation to stop without leaving before the end.
#include "lang/core/Text_Table.h"
#include "shell/core/Operation.h"
#include "shell/ui/TProgress_Dialog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace quillon;

namespace {

// Runs the window on `operation`; `act` runs once it is up, with the window.
bool Run_With(TOperation& operation, const std::function<void(TProgress_Dialog&)>& act) {
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TProgress_Dialog*>(QApplication::activeModalWidget());
        if (!w) return operation.Finish(false, QStringLiteral("no window"));
        act(*w);
    });
    return TProgress_Dialog::Run(operation, nullptr);
}

} // namespace

TEST(Progress_Dialog, Shows_Text_And_Progress_And_Goes_With_The_End) {
    Lang_Texts().Load_Default_Texts();
    TOperation operation;
    operation.Set_Text(QStringLiteral("Scanning"));
    QString text;
    int busyMaximum = -1;
    int value = -1;
    const bool ok = Run_With(operation, [&](TProgress_Dialog& w) {
        text = w.L_Progress->text();
        busyMaximum = w.PB_Progress->maximum(); // 0: the end is not known yet
        operation.Set_Progress(250, 1000);
        value = w.PB_Progress->value();
        EXPECT_EQ(w.Btn_Cancel->text(), QStringLiteral("Cancel"));
        operation.Finish(true);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, QStringLiteral("Scanning"));
    EXPECT_EQ(busyMaximum, 0);
    EXPECT_EQ(value, 250);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Progress_Dialog, Never_Shows_For_An_Operation_That_Has_Ended) {
    TOperation operation;
    operation.Finish(false);
    EXPECT_FALSE(TProgress_Dialog::Run(operation, nullptr));
}

// Each way out asks the operation to stop; the window stays until the work has stopped.
TEST(Progress_Dialog, Cancel_Escape_And_Close_Ask_The_Operation_To_Stop) {
    Lang_Texts().Load_Default_Texts();
    const std::function<void(TProgress_Dialog&)> ways[] = {
        [](TProgress_Dialog& w) { QTest::mouseClick(w.Btn_Cancel, Qt::LeftButton); },
        [](TProgress_Dialog& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](TProgress_Dialog& w) { w.close(); },
    };
    for (const auto& way : ways) {
        TOperation operation;
        bool stillShown = false;
        bool buttonOff = false;
        QObject::connect(&operation, &TOperation::Cancel_Asked, &operation, [&] {
            // The work takes a moment to stop; the window is still there meanwhile.
            QTimer::singleShot(30, &operation, [&] {
                auto* w = qobject_cast<TProgress_Dialog*>(QApplication::activeModalWidget());
                stillShown = w != nullptr;
                buttonOff = w && !w->Btn_Cancel->isEnabled();
                operation.Finish(false);
            });
        });
        EXPECT_FALSE(Run_With(operation, way));
        EXPECT_TRUE(operation.Cancel_Requested());
        EXPECT_TRUE(stillShown);
        EXPECT_TRUE(buttonOff);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}
