#pragma once
// A second process of the test program, for the tests that need one (a
// writer to kill at a random moment, ...). The test file registers what the
// process does under a name; the test starts its own program with that name
// in BREVANTO_TEST_CHILD, and main runs the registered function in place of
// the tests. So the helper is no test: it is never listed, run or skipped.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace brevanto::test {

inline constexpr const char* kChildVariable = "BREVANTO_TEST_CHILD";

inline std::map<std::string, std::function<int()>>& ChildMains()
{
    static std::map<std::string, std::function<int()>> mains;
    return mains;
}

// For a namespace-scope constant: registers `childMain` under `name`.
inline bool RegisterChildMain(const std::string& name, std::function<int()> childMain)
{
    ChildMains()[name] = std::move(childMain);
    return true;
}

// The environment of a child process that runs `name`.
inline QProcessEnvironment ChildEnvironment(const QString& name)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), name);
    return env;
}

// In main: the exit code of the child named in the environment, nothing when
// this process is no child. A name nobody registered is an error (exit 2).
inline std::optional<int> RunChildMain()
{
    const QByteArray name = qgetenv(kChildVariable);
    if (name.isEmpty())
        return std::nullopt;
    const auto found = ChildMains().find(name.toStdString());
    if (found == ChildMains().end()) {
        std::fprintf(stderr, "no child process named %s in this test program\n", name.constData());
        return 2;
    }
    return found->second();
}

} // namespace brevanto::test
