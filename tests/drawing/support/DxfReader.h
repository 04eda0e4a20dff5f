#pragma once
// Reads DXF files written by a test through a real reader: ezdxf, by the
// script tests/drawing/dxf_read.py. The script fails when ezdxf is missing,
// and so does every test that asks for it; nothing is skipped.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace brevanto::test {

// One JSON object per file, in order (see dxf_read.py for the fields). Adds
// a test failure and returns an empty list when the reader cannot run.
inline QList<QJsonObject> ReadDxfFiles(const QStringList& files)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(BREVANTO_DXF_READER), QStringLiteral("--json")} + files);
    const bool finished = reader.waitForFinished(120000);
    const QByteArray out = reader.readAllStandardOutput();
    const QByteArray err = reader.readAllStandardError();
    EXPECT_TRUE(finished && reader.exitStatus() == QProcess::NormalExit)
        << "the DXF reader did not run: " << err.toStdString();
    EXPECT_NE(reader.exitCode(), 2) << err.toStdString();
    QList<QJsonObject> results;
    const QJsonArray array = QJsonDocument::fromJson(out).object().value("files").toArray();
    for (const QJsonValue& v : array)
        results << v.toObject();
    EXPECT_EQ(results.size(), files.size()) << "reader output: " << out.toStdString() << err.toStdString();
    return results;
}

// The audit of one file found no error, fixed nothing, and the reader took it
// whole.
inline void ExpectReadCleanly(const QJsonObject& r)
{
    EXPECT_FALSE(r.contains("read_error")) << r.value("read_error").toString().toStdString();
    EXPECT_TRUE(r.contains("audit_errors"));
    EXPECT_TRUE(r.value("audit_errors").toArray().isEmpty())
        << QJsonDocument(r.value("audit_errors").toArray()).toJson().toStdString();
    EXPECT_TRUE(r.contains("audit_fixes"));
    EXPECT_EQ(r.value("audit_fixes").toInt(-1), 0)
        << QJsonDocument(r.value("audit_fix_messages").toArray()).toJson().toStdString();
}

} // namespace brevanto::test
