#pragma once
// A small HTTP server on the loopback interface for download tests: answers
// GET requests from a map of paths to files; anything else is 404. A file can
// be sent without its size, or cut off after some bytes (the connection closes
// before the announced size has arrived).
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <map>

namespace zenka::test {

class LoopbackHttp : public QObject {
public:
    struct File {
        QByteArray body;
        bool sendSize = true;  // Content-Length header; else the body ends with the connection
        qsizetype cutAfter = -1;  // >= 0: only this many bytes of the body are sent
    };

    LoopbackHttp()
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    std::map<QByteArray, File> files;
    QList<QByteArray> requested;

private:
    void answer(QTcpSocket *s)
    {
        QByteArray &buf = buffers_[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        const QByteArray path = buf.split(' ').value(1);
        requested << path;
        File file;
        bool found = true;
        if (const auto it = files.find(path); it != files.end())
            file = it->second;
        else
            found = false;
        if (!found)
            file.body = "not found";
        QByteArray head = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
        if (file.sendSize)
            head += "Content-Length: " + QByteArray::number(file.body.size()) + "\r\n";
        s->write(head + "Connection: close\r\n\r\n" + (file.cutAfter >= 0 ? file.body.left(file.cutAfter) : file.body));
        s->disconnectFromHost();
        buffers_.remove(s);
    }
    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> buffers_;
};

} // namespace zenka::test
