#pragma once
// What every test of one window starts from: its own program folder with an open project
// "P", the scripted platform, and the window under test.
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace quillon::test {

template <class W> class Window_Fixture : public ::testing::Test, protected Scripted_Platform {
protected:
    // Points the program folder at a folder of the test's own and creates the project "P".
    void Open_Project() {
        ASSERT_TRUE(home.isValid());
        program.Set_Program_Folder(home.path());
        ASSERT_EQ(Create_Project(program, QStringLiteral("P")), 0);
    }

    // A control of the window by its object name (a failure when there is none).
    template <class T> T* Find(const char* name) const {
        T* c = w->template findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    QTemporaryDir home;
    TProgram program;
    std::unique_ptr<W> w;
};

} // namespace quillon::test
