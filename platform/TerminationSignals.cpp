// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> handledSignals{SIGTERM, SIGINT, SIGHUP};
// Global because a signal handler cannot reach the object, hence one instance at a time; -1 while
// none is installed.
int writeEnd = -1;
// Saved per index of handledSignals so the destructor restores each to its own signal.
std::array<struct sigaction, handledSignals.size()> previous{};

// Only async-signal-safe work here: the signal number goes down the pipe to the event loop.
void onSignal(int number)
{
    // errno is saved because write may change it under the code the signal interrupted.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    // The write end is non-blocking, so with a full pipe the byte is lost rather than the handler
    // blocking; the result is ignored.
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // When the pipe fails, no handler is installed and m_pipe stays -1, so start() and the
    // destructor do nothing.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    writeEnd = m_pipe[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    // Disabled until start(): bytes wait in the pipe and are told once start() enables the
    // notifier.
    m_notifier->setEnabled(false);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::drain);

    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals restart rather than fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        sigaction(handledSignals[i], &action, &previous[i]);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (m_pipe[0] < 0) {
        return;
    }
    // Handlers are restored before the pipe closes and writeEnd is cleared, so no handler writes
    // to a closed descriptor.
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        sigaction(handledSignals[i], &previous[i], nullptr);
    }
    m_notifier.reset();
    writeEnd = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::start()
{
    if (m_notifier) {
        m_notifier->setEnabled(true);
    }
}

void TerminationSignals::drain()
{
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop ends when the pipe is empty; one activation tells
    // every signal queued so far.
    while (::read(m_pipe[0], &byte, 1) == 1) {
        emit received(byte);
    }
}
