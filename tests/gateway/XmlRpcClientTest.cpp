#include "Client.h"
#include "HttpServer.h"
#include "HttpTestClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zyr_gateway;
using namespace std::chrono_literals;

namespace
{

const MethodCall kCall{"CRI.GetLinkStatus", {Value::parse(R"({"channelId":1})")}};

/// A server that gives one and the same answer.
class FixedServer
{
  public:
    explicit FixedServer(HttpResponse response)
        : m_server(HttpOptions{}, [this, response = std::move(response)](const HttpRequest& request,
                                                                         const HttpServer::Answer& answer) {
              body = request.body;
              answer(response);
          })
    {
        m_server.start();
    }

    [[nodiscard]] std::string url() const
    {
        return "http://127.0.0.1:" + std::to_string(m_server.port()) + "/RPC2";
    }

    std::string body; ///< of the last request

  private:
    HttpServer m_server;
};

XmlRpcClient clientOf(const std::string& url, std::chrono::milliseconds timeout = 10s)
{
    ClientOptions options;
    options.url = url;
    options.timeout = timeout;
    return XmlRpcClient(std::move(options));
}

/// The text of the error of the given type that the call gives.
template <typename Error>
std::string errorOf(XmlRpcClient&& client)
{
    try {
        (void)client.call(kCall);
    } catch (const Error& error) {
        return error.what();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "another error: " << error.what();
        return "";
    }
    ADD_FAILURE() << "no error";
    return "";
}

/// A directory with a certificate for 127.0.0.1 and its key; goes with the test.
class TemporaryCertificate
{
  public:
    TemporaryCertificate()
    {
        m_directory = testing::TempDir() + "tlsXXXXXX";
        EXPECT_NE(mkdtemp(m_directory.data()), nullptr);
        const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
        fill(certificate.get(), key.get());
        FILE* file = fopen(certificateFile().c_str(), "w");
        PEM_write_X509(file, certificate.get());
        fclose(file);
        file = fdopen(open(keyFile().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600), "w");
        PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        fclose(file);
    }
    ~TemporaryCertificate()
    {
        unlink(certificateFile().c_str());
        unlink(keyFile().c_str());
        rmdir(m_directory.c_str());
    }
    TemporaryCertificate(const TemporaryCertificate&) = delete;
    TemporaryCertificate& operator=(const TemporaryCertificate&) = delete;

    [[nodiscard]] std::string certificateFile() const { return m_directory + "/cert.pem"; }
    [[nodiscard]] std::string keyFile() const { return m_directory + "/key.pem"; }

  private:
    static void fill(X509* certificate, EVP_PKEY* key)
    {
        X509_set_version(certificate, X509_VERSION_3);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("node"),
                                   -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_EXTENSION* extension =
            X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(certificate, extension, -1);
        X509_EXTENSION_free(extension);
        X509_sign(certificate, key, EVP_sha256());
    }

    std::string m_directory;
};

} // namespace

TEST(XmlRpcClientTest, CallIsSentAndItsValueReturned)
{
    FixedServer server({200, "text/xml", writeResponse(Value::parse(R"({"tiResult":0})"))});
    XmlRpcClient client = clientOf(server.url());
    for (int round = 0; round < 3; ++round) {
        const MethodResponse response = client.call(kCall);
        EXPECT_EQ(response.value.dump(), R"({"tiResult":0})");
        EXPECT_FALSE(response.fault);
    }
    EXPECT_EQ(server.body, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><methodCall><methodName>"
                           "CRI.GetLinkStatus</methodName><params><param><value><struct><member><name>"
                           "channelId</name><value><int>1</int></value></member></struct></value></param>"
                           "</params></methodCall>");
}

TEST(XmlRpcClientTest, FaultIsAnAnswer)
{
    const FixedServer server({200, "text/xml", writeFault(4711, "no such channel")});
    const MethodResponse response = clientOf(server.url()).call(kCall);
    ASSERT_TRUE(response.fault);
    EXPECT_EQ(response.fault->code, 4711);
    EXPECT_EQ(response.fault->text, "no such channel");
}

TEST(XmlRpcClientTest, LongCallArrivesWhole)
{
    FixedServer server({200, "text/xml", writeResponse(1)});
    const std::string text(400'000, 't');
    EXPECT_EQ(clientOf(server.url()).call({"m", {text}}).value, Value(1));
    EXPECT_NE(server.body.find(text), std::string::npos);
}

TEST(XmlRpcClientTest, NobodyListeningIsAConnectError)
{
    std::string url;
    {
        const FixedServer gone({200, "text/xml", ""});
        url = gone.url();
    }
    EXPECT_TRUE(errorOf<ConnectError>(clientOf(url)).starts_with("cannot connect to " + url + ": "));
}

TEST(XmlRpcClientTest, UnknownHostIsAConnectErrorThatHidesThePassword)
{
    const std::string text = errorOf<ConnectError>(clientOf("http://u:pw1234@no-such-host.invalid/RPC2"));
    EXPECT_TRUE(text.starts_with("cannot connect to http://no-such-host.invalid/RPC2: ")) << text;
    EXPECT_EQ(text.find("pw1234"), std::string::npos) << text;
}

TEST(XmlRpcClientTest, NoAnswerInTimeIsATimeoutError)
{
    std::vector<HttpServer::Answer> kept;
    HttpServer server(HttpOptions{}, [&](const HttpRequest&, HttpServer::Answer answer) {
        kept.push_back(std::move(answer));
    });
    server.start();
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    EXPECT_EQ(errorOf<TimeoutError>(clientOf(url, 50ms)), "no answer from " + url + " within 50 ms");
}

TEST(XmlRpcClientTest, OtherStatusIsAStatusErrorWithTheStatus)
{
    const FixedServer server({503, "text/plain", "no"});
    EXPECT_EQ(errorOf<HttpStatusError>(clientOf(server.url())),
              server.url() + " answers with HTTP status 503 (the server has too many connections, or is "
                             "stopping)");
    try {
        (void)clientOf(server.url() + "x").call(kCall);
        ADD_FAILURE();
    } catch (const HttpStatusError& error) {
        EXPECT_EQ(error.status(), 404);
    }
}

TEST(XmlRpcClientTest, StatusThatPeopleMeetIsExplained)
{
    const auto errorFor = [](unsigned status) {
        const FixedServer server({status, "text/plain", "no"});
        return errorOf<HttpStatusError>(clientOf(server.url())).substr(server.url().size());
    };
    EXPECT_EQ(errorFor(401), " answers with HTTP status 401 (user or password missing or wrong)");
    EXPECT_EQ(errorFor(404), " answers with HTTP status 404 (nothing is served under this path; try /RPC2)");
    EXPECT_EQ(errorFor(413), " answers with HTTP status 413 (the request is too long)");
    EXPECT_EQ(errorFor(500), " answers with HTTP status 500");
}

TEST(XmlRpcClientTest, AnswerThatIsNotXmlRpcIsAProtocolError)
{
    const FixedServer server({200, "text/html", "<html/>"});
    EXPECT_EQ(errorOf<ProtocolError>(clientOf(server.url())),
              "the answer of " + server.url() +
                  " is not XML-RPC: line 1: <html> is the root; it must be <methodResponse>");
}

TEST(XmlRpcClientTest, AnswerThatIsNotHttpIsAProtocolError)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::thread server([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        char request[4096];
        EXPECT_GT(recv(connection, request, sizeof request, 0), 0);
        EXPECT_EQ(send(connection, "nonsense\n", 9, MSG_NOSIGNAL), 9);
        close(connection);
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/RPC2";
    EXPECT_TRUE(
        errorOf<ProtocolError>(clientOf(url)).starts_with("the exchange with " + url + " broke off: "));
    server.join();
    close(listener);
}

TEST(XmlRpcClientTest, TooLongAnswerIsAProtocolError)
{
    const FixedServer server({200, "text/xml", std::string(2000, ' ')});
    ClientOptions options;
    options.url = server.url();
    options.maxResponseSize = 1999;
    EXPECT_EQ(errorOf<ProtocolError>(XmlRpcClient(std::move(options))),
              "the answer of " + server.url() + " is longer than 1999 bytes");
}

TEST(XmlRpcClientTest, UrlOfAnotherKindIsAClientError)
{
    EXPECT_TRUE(errorOf<ClientError>(clientOf("file:///etc/hostname"))
                    .starts_with("the URL file:///etc/hostname cannot be used: "));
}

TEST(XmlRpcClientTest, UrlThatIsNoneIsAClientErrorThatShowsIt)
{
    EXPECT_TRUE(errorOf<ClientError>(clientOf("http://[::1/RPC2"))
                    .starts_with("the URL http://[::1/RPC2 cannot be used: "));
    EXPECT_TRUE(errorOf<ClientError>(clientOf("anna@b://127.0.0.1/RPC2"))
                    .starts_with("the URL anna@b://127.0.0.1/RPC2 cannot be used: "));
}

TEST(XmlRpcClientTest, UrlWithoutASchemeIsCalledToo)
{
    const FixedServer server({200, "text/xml", writeResponse(7)});
    const std::string url = server.url().substr(std::string("http://").size());
    EXPECT_EQ(clientOf(url).call(kCall).value, Value(7));
    EXPECT_EQ(clientOf("anna:geheim@" + url).call(kCall).value, Value(7));
    EXPECT_EQ(errorOf<HttpStatusError>(clientOf("anna:geheim@" + url + "x")),
              url + "x answers with HTTP status 404 (nothing is served under this path; try /RPC2)");
}

TEST(XmlRpcClientTest, WatchSeesBothDirectionsButNoPassword)
{
    const FixedServer server({200, "text/xml", writeResponse(7)});
    std::string sent;
    std::string received;
    ClientOptions options;
    options.url = server.url();
    options.login = ClientOptions::Login{"anna", "geheim"};
    options.watch = [&](ClientOptions::Wire wire, std::string_view bytes) {
        (wire == ClientOptions::Wire::Sent ? sent : received) += bytes;
    };
    (void)XmlRpcClient(std::move(options)).call(kCall);
    EXPECT_TRUE(sent.starts_with("POST /RPC2 HTTP/1.1\r\n")) << sent;
    EXPECT_NE(sent.find("Authorization: (hidden)\r\n"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("YW5uYTpnZWhlaW0="), std::string::npos) << sent;
    EXPECT_TRUE(sent.ends_with("</methodCall>")) << sent;
    EXPECT_TRUE(received.starts_with("HTTP/1.1 200 OK\r\n")) << received;
    EXPECT_TRUE(received.ends_with("</methodResponse>")) << received;
}

class XmlRpcClientTlsTest : public testing::Test
{
  protected:
    XmlRpcClientTlsTest() : mServer(options(), &XmlRpcClientTlsTest::answer) { mServer.start(); }

    HttpOptions options() const
    {
        HttpOptions options;
        options.tlsCertificateFile = mCertificate.certificateFile();
        options.tlsKeyFile = mCertificate.keyFile();
        return options;
    }

    static void answer(const HttpRequest&, const HttpServer::Answer& answer)
    {
        answer({200, "text/xml", writeResponse("safe")});
    }

    std::string url() const { return "https://127.0.0.1:" + std::to_string(mServer.port()) + "/RPC2"; }

    TemporaryCertificate mCertificate;
    HttpServer mServer;
};

TEST_F(XmlRpcClientTlsTest, TrustedCertificateIsCalled)
{
    ClientOptions options;
    options.url = url();
    options.caFile = mCertificate.certificateFile();
    XmlRpcClient client(std::move(options));
    EXPECT_EQ(client.call(kCall).value, Value("safe"));
    EXPECT_EQ(client.call(kCall).value, Value("safe"));
}

TEST_F(XmlRpcClientTlsTest, UnknownCertificateIsAConnectError)
{
    EXPECT_TRUE(errorOf<ConnectError>(clientOf(url())).starts_with("cannot connect to " + url() + ": "));
}

TEST_F(XmlRpcClientTlsTest, SlowHandshakeIsCut)
{
    HttpOptions quick = options();
    quick.requestDeadline = 50ms;
    quick.idleTimeout = 60s;
    HttpServer server(std::move(quick), &XmlRpcClientTlsTest::answer);
    server.start();
    HttpTestClient client(server.port());
    client.send("\x16\x03\x01");
    EXPECT_TRUE(client.readToEnd());
}

TEST_F(XmlRpcClientTlsTest, FilesThatAreNoneOrOneAloneAreRefused)
{
    const std::string key = mCertificate.keyFile();
    const auto startError = [this](const std::string& certificateFile, const std::string& keyFile) {
        HttpOptions tried = options();
        tried.tlsCertificateFile = certificateFile;
        tried.tlsKeyFile = keyFile;
        try {
            HttpServer(std::move(tried), &XmlRpcClientTlsTest::answer).start();
        } catch (const HttpServerError& error) {
            return std::string(error.what());
        }
        return std::string("none");
    };
    const std::string certificate = options().tlsCertificateFile;
    EXPECT_EQ(startError(certificate, key), "none");
    EXPECT_EQ(startError(certificate, ""), "TLS needs both --tls-cert FILE and --tls-key FILE");
    EXPECT_EQ(startError("/dev/null", key), "cannot read /dev/null");
    EXPECT_EQ(startError("/no/such/certificate.pem", key), "cannot read /no/such/certificate.pem");
    EXPECT_EQ(startError(certificate, "/no/such/key.pem"),
              "cannot open the TLS key /no/such/key.pem: No such file or directory");
    EXPECT_THAT(startError(key, key), testing::StartsWith("cannot start the HTTP server: "));
    chmod(key.c_str(), 0640);
    EXPECT_EQ(startError(certificate, key),
              "the TLS key " + key + " can be read or written by others than its owner; run: chmod 600 " +
                  key);
    chmod(key.c_str(), 0600);
}
