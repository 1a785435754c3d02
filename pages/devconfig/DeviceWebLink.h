#pragma once

#include <QByteArray>
#include <QString>

// The decisions behind the link to a device's own web interface: the login form the probe
// posts to the device's web port, and what the answer makes of the link.
//
// The probe only asks whether the device's web server answers and where it sends a browser:
// it posts the login form without credentials (the operator logs in in the browser). A link
// is made only to an http(s) address on the device's own address, and written HTML-escaped.
class DeviceWebLink
{
public:
    enum class Form {
        Short, ///< "/cgi-bin/web_login_ajax" with User, Pwd, LanguageParam
        Classic, ///< "/cgi-bin/web_login" with the older field names
    };
    enum class Verdict {
        Pending, ///< the answer is not complete yet
        None, ///< no link
        Plain, ///< a link to `url` in the plain colour
        Themed, ///< a link to `url` in the theme's link colour
    };
    struct Judgement
    {
        Verdict verdict = Verdict::Pending;
        QString url;
    };

    /// The value the devices' web login subtracts each Base64 character's code from.
    static constexpr int EncodingBase = 333;
    /// Base64 texts this long or longer are refused (inputs of 94 bytes and more).
    static constexpr int MaxBase64Length = 128;

    /// A login name or password in the form the devices' web login decodes: its Latin-1
    /// bytes in Base64, each Base64 character written as three digits (EncodingBase minus the
    /// character's code). Empty for an empty or overlong text.
    static QString encodeCredential(const QString &text);

    /// The classic form for recorder types 5 and 2; otherwise the short form for a channel
    /// or camera item and for type 14, the classic form for every other device.
    static Form formFor(int deviceType, bool channelItem);
    /// The language parameter of the login: 1 for language id 2, else 2.
    static int languageParam(int languageId);
    /// The request posted to host ("address:port"): request line, Host, Connection,
    /// Content-Length, Referer, blank line, body. User and password are the encoded
    /// credentials (empty: none are sent).
    static QByteArray loginRequest(Form form, const QString &host, int language,
                                   const QString &user = QString(),
                                   const QString &password = QString());

    /// The status code of the answer's status line; -1 while it is not complete or not HTTP.
    static int statusCode(const QByteArray &answer);
    /// The value of a header of the answer's header block (case-insensitive name); empty when
    /// absent.
    static QByteArray headerValue(const QByteArray &answer, const QByteArray &name);
    /// True when the answer is complete: its header block and as much body as Content-Length
    /// says (without Content-Length: once the peer closed).
    static bool isComplete(const QByteArray &answer, bool peerClosed);

    /// What an answer makes of the link. `baseUrl` is "http://address:port".
    /// Without a 404 status: recorders (2, 3, 5, 10) link to the Location the answer names,
    /// nothing without one; other devices link to baseUrl + the page after "szPath=../..",
    /// or, without one, themed to baseUrl. With 404: no link when a page is named, else
    /// themed to baseUrl. A link off the device's address is no link.
    static Judgement judge(const QByteArray &answer, bool peerClosed, int deviceType,
                           const QString &deviceAddress, int webPort);
    /// True for http(s) URLs whose host is the device's address (and, when port > 0, whose
    /// port is that port).
    static bool isOnDevice(const QString &url, const QString &deviceAddress, int port);
    /// The label text of a link: one anchor, address and text HTML-escaped.
    static QString linkHtml(const QString &url, const QString &text, const QString &colour);
    static QString baseUrl(const QString &deviceAddress, int webPort);
};
