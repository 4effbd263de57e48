"""What hostile or careless clients do, and what the node is like afterwards."""

import os
import select
import socket
import subprocess
import tempfile
import time
import xmlrpc.client

from node_process import PATIENCE, Call, Node, NodeTest, looks_at_memory

# How many clients leave their polls; 10 000 were run once.
LEAVERS = int(os.environ.get("ZYR_LEAVERS", "400"))
POLL = xmlrpc.client.dumps(({"events": []},), "CI.GetFastEvents").encode()
# Seconds; what a sanitizer watches is slower, and so is what runs beside it.
AT_ONCE = 5 if os.environ.get("ZYR_SANITIZE") else 1
TERMINATED = "4 CI.GetFastEvents has been terminated"


def resident_megabytes(process):
    with open(f"/proc/{process.pid}/status", encoding="ascii") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmRSS:")) / 1024


def threads(process):
    return len(os.listdir(f"/proc/{process.pid}/task"))


def head(length, fields=""):
    return (f"POST /RPC2 HTTP/1.1\r\nHost: localhost\r\nContent-Type: text/xml\r\n{fields}"
            f"Content-Length: {length}\r\n\r\n").encode()


class UnderFireTest(NodeTest):
    def connect(self):
        return self.enterContext(socket.create_connection(("127.0.0.1", self.node.port), PATIENCE))

    def assert_healthy(self):
        """A client that comes now is served at once."""
        proxy = self.node.proxy()
        start = time.monotonic()
        self.assertEqual(proxy.CRI.EnableAcm({"channelId": 1, "enable": True}), {"tiResult": 0})
        self.assertLess(time.monotonic() - start, AT_ONCE)

    def wait_until(self, condition):
        end = time.monotonic() + PATIENCE
        while not condition():
            self.assertLess(time.monotonic(), end)
            time.sleep(0.01)


class LeaversTest(UnderFireTest):
    def test_clients_that_leave_their_polls_leave_the_node_as_it_was(self):
        view = {"events": self.proxy.CI.GetEvents()["events"]}
        staying = [Call(self.node.proxy().CI.GetFastEvents, view) for _ in range(3)]
        self.node.wait_for_hanging(3)
        for _ in range(LEAVERS):
            with socket.create_connection(("127.0.0.1", self.node.port), PATIENCE) as leaving:
                leaving.sendall(head(len(POLL)) + POLL)
        self.assert_healthy()
        self.wait_until(lambda: self.proxy.SIM.GetState()["hangingLongPolls"] <= 3 + 16)
        more = Call(self.node.proxy().CI.GetFastEvents, view)
        # Those who stayed hang undisturbed until somebody asks for their release, which ends all of them.
        self.assertTrue(all(poll.is_alive() for poll in staying))
        self.assertEqual(self.proxy.CI.ReleaseFastEventsRequests(), {"tiResult": 0})
        self.assertEqual([poll.result() for poll in staying], [TERMINATED] * 3)

        def is_released():  # it may have come behind the release
            self.proxy.CI.ReleaseFastEventsRequests()
            return not more.is_alive()

        self.wait_until(is_released)
        self.assertEqual(more.result(), TERMINATED)

    def test_130_that_leave_at_once_shut_nobody_out(self):
        leaving = [self.connect() for _ in range(130)]
        for connection in leaving:
            try:
                connection.sendall(head(len(POLL)) + POLL)
            except ConnectionError:
                pass
        for connection in leaving:
            connection.close()
        self.assert_healthy()
        self.assertEqual(self.proxy.CI.ReleaseFastEventsRequests(), {"tiResult": 0})


@looks_at_memory
class MemoryTest(UnderFireTest):
    def setUp(self):
        super().setUp()
        limit = 1024 * 1024 * 1024
        subprocess.run(["prlimit", f"--pid={self.node.process.pid}", f"--as={limit}"], check=True)

    def test_answers_that_nobody_fetches_are_bounded_and_given_back(self):
        before = resident_megabytes(self.node.process)
        calls = [{"methodName": "zyr.describe", "params": []}] * 10  # some 7 MB
        body = xmlrpc.client.dumps((calls,), "system.multicall").encode()
        clients = [self.connect() for _ in range(12)]
        for client in clients:
            client.sendall(head(len(body)) + body)
        peak = before
        answers = []
        for client in clients:
            answers.append(client.recv(1024))
            peak = max(peak, resident_megabytes(self.node.process))
        self.assertLess(peak, 150)
        self.assertEqual({answer.split(b" ", 2)[1] for answer in answers} - {b"200", b"503"}, set())
        self.assert_healthy()
        for client in clients:
            client.close()
        self.wait_until(lambda: resident_megabytes(self.node.process) < before + 10)

    def test_multicalls_that_would_bring_too_much_are_told_so(self):
        calls = [{"methodName": "zyr.describe", "params": []}] * 100
        before = resident_megabytes(self.node.process)
        clients = [Call(self.node.proxy().system.multicall, calls) for _ in range(6)]
        self.assert_healthy()
        for client in clients:
            self.assertRegex(client.result(), "^4 eTI_E_FAILED: system.multicall: the answers are longer than 8 MiB "
                                              "with that of call [0-9]+, which was the last one made$")
        self.assertLess(resident_megabytes(self.node.process), before + 40)

    def test_threads_that_cannot_be_had_are_refusals(self):
        # The first threads take room for their heaps, and more of it for a moment.
        first = [Call(self.node.proxy().CI.GetFastEvents, {"events": self.proxy.CI.GetEvents()["events"]})
                 for _ in range(3)]
        self.node.wait_for_hanging(3)
        self.assertEqual(self.proxy.CI.ReleaseFastEventsRequests(), {"tiResult": 0})
        for call in first:
            self.assertEqual(call.result(), TERMINATED)
        with open(f"/proc/{self.node.process.pid}/status", encoding="ascii") as status:
            size = next(int(line.split()[1]) for line in status if line.startswith("VmSize:")) * 1024
        subprocess.run(["prlimit", f"--pid={self.node.process.pid}", f"--as={size + 48 * 1024 * 1024}"], check=True)
        clients = [self.connect() for _ in range(64)]
        for client in clients:
            client.sendall(head(len(POLL)) + POLL)

        def is_served():
            try:
                hanging = self.proxy.SIM.GetState()["hangingLongPolls"]
            except (ConnectionError, xmlrpc.client.ProtocolError):
                return False  # while threads are being tried, there may be no memory for a request either
            return hanging + len(select.select(clients, [], [], 0)[0]) == len(clients)

        self.wait_until(is_served)
        self.assert_healthy()
        self.assertEqual(self.proxy.CI.ReleaseFastEventsRequests(), {"tiResult": 0})
        outcomes = set()
        for client in clients:
            answer = client.recv(65536)
            outcomes.add("refused" if b" 503 " in answer else "hung" if TERMINATED[2:].encode() in answer else answer)
        self.assertEqual(outcomes, {"refused", "hung"})

    def test_bodies_that_never_end_are_bounded_and_given_back(self):
        before = resident_megabytes(self.node.process)
        clients = [self.connect() for _ in range(120)]
        for client in clients:
            try:
                client.sendall(head(512 * 1024) + b"<methodCall><params>" + b"<value/>" * 60000)
            except ConnectionError:
                pass
        self.assertLess(resident_megabytes(self.node.process), 150)
        self.assert_healthy()
        for client in clients:
            client.close()
        self.wait_until(lambda: resident_megabytes(self.node.process) < before + 10)

    def test_big_documents_of_many_values_are_answered_within_the_memory(self):
        before = resident_megabytes(self.node.process)
        values = b"<value/>" * 20000
        body = (b"<methodCall><methodName>CRI.EnableAcm</methodName><params><param><value><array><data>" + values
                + b"</data></array></value></param></params></methodCall>")
        calls = [Call(self.node.post, body) for _ in range(16)]
        outcomes = {str(call.result())[:30] for call in calls}
        self.assertLessEqual(outcomes, {"3 eTI_E_PARAMETER_TYPE_INVALID"[:30], "answered with b'HTTP/1.1 503 S"})
        self.assertLess(resident_megabytes(self.node.process), 150)
        self.assert_healthy()
        self.wait_until(lambda: resident_megabytes(self.node.process) < before + 10)

    def test_threads_go_when_there_is_nothing_to_do(self):
        before = threads(self.node.process)
        view = {"events": self.proxy.CI.GetEvents()["events"]}
        calls = [Call(self.node.proxy().CI.GetFastEvents, view) for _ in range(64)]
        self.node.wait_for_hanging(64)
        self.assertGreaterEqual(threads(self.node.process), before + 64)
        self.proxy.CI.ReleaseFastEventsRequests()
        self.assertEqual([call.result() for call in calls], [TERMINATED] * 64)
        self.wait_until(lambda: threads(self.node.process) <= before)


class ConnectionsTest(UnderFireTest):
    def test_200_idle_connections_keep_nobody_waiting(self):
        for _ in range(200):
            self.connect()
        self.assert_healthy()

    def test_half_a_request_that_ends_holds_nothing(self):
        for _ in range(300):
            self.node.throw(b"POST /RPC2 HT")
        self.assert_healthy()
        start = time.monotonic()
        self.assertEqual(self.node.raw(b"POST /RPC2 HT"), b"")
        self.assertLess(time.monotonic() - start, 2)

    def test_page_of_another_site_is_refused_before_anything_runs(self):
        body = xmlrpc.client.dumps(({"channelId": 1, "enable": True},), "CRI.EnableAcm").encode()
        for field in ("Origin: http://evil.example\r\n", "Sec-Fetch-Site: cross-site\r\n"):
            self.assertTrue(self.node.raw(head(len(body), field) + body).startswith(b"HTTP/1.1 403 "))
        self.assertEqual(self.proxy.SIM.GetState()["channels"][0]["acmEnabled"], False)


class PiledUpTest(UnderFireTest):
    def test_what_callers_can_pile_up_is_bounded(self):
        self.assertEqual(self.fault_of(self.proxy.SIM.SetTraceLevel, {"channel": "*a" * 200000, "level": 7})[:89],
                         "3 eTI_E_PARAMETER_INVALID: SIM.SetTraceLevel: the name of the trace channel has 400000 ch")
        order = {"collaborator": "IAcmHandler", "operation": "enableAcm", "code": 1}
        for _ in range(256):
            self.proxy.SIM.InjectFault(order)
        self.assertEqual(self.fault_of(self.proxy.SIM.InjectFault, order),
                         "3 eTI_E_PARAMETER_INVALID: SIM.InjectFault: there are 256 orders to fail, no more can be kept")


class HangUpTest(UnderFireTest):
    def test_hang_up_reopens_the_trace_and_reads_the_credentials_anew(self):
        with tempfile.TemporaryDirectory() as folder:
            users = os.path.join(folder, "users")
            trace = os.path.join(folder, "trace")

            def write_user(name):
                hashed = subprocess.run(["openssl", "passwd", "-6", "-stdin"], input="word", capture_output=True,
                                        text=True, check=True).stdout.strip()
                with open(os.open(users, os.O_CREAT | os.O_TRUNC | os.O_WRONLY, 0o600), "w",
                          encoding="utf-8") as file:
                    file.write(f"{name}:{hashed}\n")

            def is_accepted(node, name):
                try:
                    node.proxy(f"http://{name}:word@127.0.0.1:{node.port}/RPC2").CI.GetEvents()
                    return True
                except xmlrpc.client.ProtocolError as error:
                    self.assertEqual(error.errcode, 401)
                    return False

            write_user("kora")
            with Node("--credentials", users, "--trace-to", trace) as node:
                self.assertTrue(is_accepted(node, "kora"))
                os.rename(trace, trace + ".1")
                write_user("lena")
                node.process.send_signal(1)
                self.wait_until(lambda: os.path.exists(trace) and is_accepted(node, "lena"))
                self.assertFalse(is_accepted(node, "kora"))
                with open(trace, encoding="utf-8") as file:
                    self.assertIn('ZYR.GATEWAY', text := file.read())
                self.assertIn('failed login: user "kora"', text)
                # What can't be read leaves things as they are.
                os.chmod(users, 0o644)
                node.process.send_signal(1)
                self.wait_until(lambda: "chmod 600" in node.trace())
                self.assertTrue(is_accepted(node, "lena"))
                self.assertEqual(node.stop(), 0)

    def test_full_disk_is_told_once_and_holds_up_nobody(self):
        with Node("--trace-to", "/dev/full", "--trace", "*=7") as node:
            for _ in range(20):
                node.proxy().CRI.EnableAcm({"channelId": 1, "enable": True})
            self.assertEqual(node.trace(), "can't write to the trace file /dev/full: No space left on device; what "
                                           "can't be written is lost\n")

    def test_unencrypted_passwords_are_warned_of(self):
        with tempfile.TemporaryDirectory() as folder:
            users = os.path.join(folder, "users")
            with open(os.open(users, os.O_CREAT | os.O_WRONLY, 0o600), "w", encoding="utf-8") as file:
                file.write("kora:$6$salt$x\n")
            with Node("--credentials", users, listen="0.0.0.0:0") as node:
                self.assertIn("zyrnode: passwords and commands travel unencrypted to 0.0.0.0; use --tls-cert",
                              node.trace())


class WithoutSimTest(NodeTest):
    options = ("--no-sim",)

    def test_methods_of_the_simulation_are_left_out(self):
        self.assertEqual([name for name in self.proxy.system.listMethods() if name.startswith("SIM.")], [])
        self.assertEqual(self.fault_of(self.proxy.SIM.GetState),
                         "1 eTI_E_METHOD_UNKNOWN: SIM.GetState: no such method, system.listMethods tells all of them")
