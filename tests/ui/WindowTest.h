// A fresh, shown and active main window per test, with failures recorded instead of shown
// and a settings file of its own in a temporary folder (not created until a save).
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "ui/Farbe1.h"
#include "ui/Guard.h"
#include "ui/TShape.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetErrorReporter([this](const QString& message) { messages.append(message); });
        ASSERT_TRUE(settingsDir.isValid());
        form = std::make_unique<TForm1>(settingsFile);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        ui::SetErrorReporter({});
    }

    template <class T = QWidget>
    T* get(const QString& name) const {
        T* control = form->findChild<T*>(name);
        if (!control)
            ADD_FAILURE() << "no control " << name.toStdString();
        return control;
    }
    QScrollBar* bar(const QString& name) const { return get<QScrollBar>(name); }
    QLineEdit* edit(const QString& name) const { return get<QLineEdit>(name); }
    TShape* shape(const QString& name) const { return get<TShape>(name); }
    std::string text(const QString& name) const { return edit(name)->text().toStdString(); }

    // Replaces the text of an edit by typing, as a user does.
    void Type(QLineEdit* target, const QString& keys) {
        target->setFocus(Qt::MouseFocusReason);
        target->selectAll();
        if (keys.isEmpty()) {
            QTest::keyClick(target, Qt::Key_Delete);
        } else {
            QTest::keyClicks(target, keys);
        }
    }
    // Moves the keyboard focus away from the edit, as Tab does.
    void Leave() { get("ComboBox1")->setFocus(Qt::TabFocusReason); }

    QTemporaryDir settingsDir;
    const std::filesystem::path settingsFile =
        std::filesystem::path(settingsDir.path().toStdString()) / "tintalo.ini";
    std::unique_ptr<TForm1> form;
    QStringList messages;
};
