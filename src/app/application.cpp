// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/application.h"

#include "app/qtstart/qtenvironment.h"
#include "app/qtstart/startupguards.h"
#include "app/window/accessibility.h"
#include "app/window/images.h"

#include <QByteArray>
#include <QFile>
#include <QIcon>

#include <cstdlib>

namespace {

// Qt's idea of the program's name, when it was started without one.
char noName[] = "";

constexpr char directorySeparator = '/';
constexpr char extensionMark = '.';

} // namespace

Application::Application(int& argc, char** argv, commandline::StartRequest start, const texts::Terminal& terminal)
    : m_startRequest(start)
    , m_qtArgv{argc > 0 ? argv[0] : noName, nullptr}
{
    startup::guardStart(terminal);
    qtenvironment::setBeforeQtStarts();
    m_qt = std::make_unique<QApplication>(m_qtArgc, m_qtArgv.data());
    startup::qtStarted();
    startup::endUnlessScreenShowsPicture();
    accessibility::findAccessibilityBus();
    accessibility::describeTheWindow();
    QApplication::setWindowIcon(images::windowIcon());
    m_title = programTitle(QByteArray::fromStdString(throwsite::programPath()));
    // Qt makes the class part of every window's WM_CLASS from it, the
    // instance part from the resource name or the command's.
    QCoreApplication::setApplicationName(m_title);
}

Application::~Application() = default;

int Application::Run()
{
    if (!m_form)
        return EXIT_FAILURE;
    switch (m_startRequest) {
    case commandline::StartRequest::Maximised:
        m_form->showMaximized();
        break;
    case commandline::StartRequest::Minimised:
        m_form->showIconic();
        break;
    case commandline::StartRequest::Normal:
        m_form->show();
        break;
    }
    const int status = QApplication::exec();
    m_form.reset();
    return status;
}

QString programTitle(const QByteArray& executablePath)
{
    QByteArray name = executablePath.mid(executablePath.lastIndexOf(directorySeparator) + 1);
    const qsizetype extension = name.indexOf(extensionMark);
    if (extension >= 0)
        name.truncate(extension);
    // Qt 6 lowers ASCII letters only: a byte of a multi-byte character is
    // never touched.
    return QFile::decodeName(name.left(1) + name.mid(1).toLower());
}
