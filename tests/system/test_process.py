"""The process: command line, first line, exit statuses, credentials."""

import os
import signal
import socket
import subprocess
import tempfile
import unittest
import xmlrpc.client

from node_process import (PATIENCE, PROGRAM, Call, Node, NodeTest, near_end_request, power_request,
                          wait_for_transmitter)


def run(*options):
    return subprocess.run([PROGRAM, *options], capture_output=True, text=True, timeout=PATIENCE)


def has_ipv6():
    try:
        with socket.create_server(("::1", 0), family=socket.AF_INET6):
            return True
    except OSError:
        return False


class CommandLineTest(unittest.TestCase):
    def test_wrong_usage_ends_with_2_and_says_why(self):
        complaints = {
            ("--bogus",): "--bogus",
            ("--listen", "here"): "--listen: here: it takes ADDRESS:PORT",
            ("--listen", "127.0.0.1:99999"): '"99999" is no number from 0 to 65535',
            ("--listen", ":8080"): "--listen: :8080: it takes ADDRESS:PORT",
            ("--listen", "::1:8080"): "--listen: ::1:8080: an IPv6 address stands in brackets, as in [::1]:8080",
            ("--channels", "3"): "--channels",
            ("--trace", "ZYR.COMM"): "--trace: ZYR.COMM: it takes CHANNEL=LEVEL",
            ("--trace", "=5"): "--trace: =5: it takes CHANNEL=LEVEL",
            ("--trace", "ZYR.COMM=8"): "--trace: ZYR.COMM=8: levels go from 0 to 7",
            ("--fault", "IAcmHandler=1"): "--fault: IAcmHandler=1: it takes COLLABORATOR.OPERATION",
            ("--fault", "I.a@=1"): "--fault: I.a@=1: it takes COLLABORATOR.OPERATION",
            ("--fault", "I.a"): "--fault: I.a: it takes COLLABORATOR.OPERATION",
            ("--fault", "I.a b=1"): "--fault: I.a b=1: it takes COLLABORATOR.OPERATION",
            ("--fault", "I.a=0x"): "--fault: I.a=0x: it takes COLLABORATOR.OPERATION",
            ("--fault", "I.a=0xx2"): "--fault: I.a=0xx2: it takes COLLABORATOR.OPERATION",
            ("--fault", "I.a=8F"): "--fault: I.a=8F: it takes COLLABORATOR.OPERATION",
            ("--fault", "I.a=1x"): "--fault: I.a=1x: it takes COLLABORATOR.OPERATION",
            ("--fault", "I.a=0x100000000"): '--fault: I.a=0x100000000: "100000000" is no number from 0 to 4294967295',
            ("--fault", "I.a=4294967296"): '--fault: I.a=4294967296: "4294967296" is no number from 0 to 4294967295',
            ("--fault", "I.a@1x=1"): "--fault: I.a@1x=1: it takes COLLABORATOR.OPERATION",
            ("--fault", "I" * 100000): "I: it takes COLLABORATOR.OPERATION",
            ("--tls-cert", "x.pem"): "--tls-cert requires --tls-key",
        }
        for options, complaint in complaints.items():
            with self.subTest(options):
                ended = run(*options)
                self.assertEqual(ended.returncode, 2)
                self.assertEqual(ended.stdout, "")
                self.assertIn(complaint, ended.stderr)

    def test_what_keeps_it_from_starting_ends_with_1_and_says_why(self):
        with Node() as other:
            complaints = {
                ("--listen", "0.0.0.0:0"): "--credentials FILE",
                ("--listen", f"127.0.0.1:{other.port}"): str(other.port),
                ("--fault", "INothing.at=1"): 'unknown collaborator "INothing"',
                ("--credentials", "/nonexistent"): "/nonexistent",
                ("--trace-to", "/nonexistent/trace"): "/nonexistent/trace",
                ("--state-dir", "/nonexistent"): "/nonexistent: no folder for the node's files",
            }
            for options, complaint in complaints.items():
                with self.subTest(options):
                    ended = run(*options)
                    self.assertEqual(ended.returncode, 1)
                    self.assertEqual(ended.stdout, "")
                    self.assertIn("zyrnode: ", ended.stderr)
                    self.assertIn(complaint, ended.stderr)

    def test_version_and_reference_are_printed(self):
        self.assertRegex(run("--version").stdout, r"^\d+\.\d+\.\d+\n$")
        reference = run("--print-reference")
        self.assertEqual(reference.returncode, 0)
        self.assertTrue(reference.stdout.startswith("# Commands\n"))
        self.assertIn("\n## CRI.EnableAcm\n", reference.stdout)

    def test_files_are_written_where_the_command_line_allows_it_only(self):
        request = {"RadioChannelID": 2, "LogRequestOption": "DumpLogToFile"}
        with Node("--enable-ti") as node:
            with self.assertRaisesRegex(xmlrpc.client.Fault, "TI.ManageTaps failed to dump log to file"):
                node.proxy().TI.ManageTaps(request)
        with tempfile.TemporaryDirectory() as folder, Node("--enable-ti", "--state-dir", folder) as node:
            node.proxy().TI.ManageTaps({**request, "LogRequestOption": "StartLog"})
            node.proxy().TI.ManageTaps(request)
            self.assertEqual(os.listdir(folder), ["taps-log-2.csv"])
            with open(os.path.join(folder, "taps-log-2.csv"), encoding="utf-8") as log:
                self.assertTrue(log.readline().startswith("timeStamp,minPowerIn,"))

    def test_trace_goes_to_a_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "trace")
            with Node("--trace-to", path, "--trace", "ZYR.COMM=5") as node:
                node.proxy().CI.GetEvents()
                self.assertEqual(node.trace(), "")
                with open(path, encoding="utf-8") as trace:
                    self.assertIn("CI.GetEvents Request:  Received", trace.read())


class FirstLineTest(NodeTest):
    def test_it_tells_the_url(self):
        self.assertRegex(self.node.first_line, r"^listening on http://127\.0\.0\.1:[1-9]\d*/RPC2\n$")

    @unittest.skipUnless(has_ipv6(), "no IPv6 here")
    def test_address_of_ipv6_stands_in_brackets(self):
        with Node(listen="[::1]:0") as node:
            self.assertRegex(node.first_line, r"^listening on http://\[::1\]:[1-9]\d*/RPC2\n$")
            self.assertEqual(node.proxy().CI.GetEvents()["tiResult"], 0)

    def test_stop_ends_with_0(self):
        self.assertEqual(self.node.stop(), 0)


class SecondSignalTest(NodeTest):
    def test_it_ends_the_node_at_once(self):
        request = near_end_request(self.proxy, 1)
        self.proxy.CRI.SetRadioChannelNearEnd(request)
        self.proxy.CRI.SetRFPower(power_request(1))
        wait_for_transmitter(self.proxy, 1)
        # Says that it does what it doesn't, so that the command waits for the transmitter in vain.
        self.proxy.SIM.InjectFault({"collaborator": "ISystemPowerController", "operation": "overrideTxPowerState",
                                    "code": 1, "count": 1})
        Call(self.node.proxy().CRI.SetRadioChannelNearEnd, request)
        while self.proxy.SIM.ListFaults()["faults"]:
            pass

        self.node.process.send_signal(signal.SIGTERM)
        self.node.wait_for_refusal()
        self.assertIsNone(self.node.process.poll())
        self.assertEqual(self.node.stop(), -signal.SIGTERM)


class CredentialsTest(unittest.TestCase):
    def test_they_are_asked_for(self):
        hashed = subprocess.run(["openssl", "passwd", "-6", "-stdin"], input="secret word", capture_output=True,
                                text=True, check=True).stdout.strip()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "users")
            with open(os.open(path, os.O_CREAT | os.O_WRONLY, 0o600), "w", encoding="utf-8") as users:
                users.write(f"kora:{hashed}\n")
            with Node("--credentials", path, listen="0.0.0.0:0") as node:
                with self.assertRaises(xmlrpc.client.ProtocolError) as caught:
                    node.proxy(f"http://127.0.0.1:{node.port}/RPC2").CI.GetEvents()
                self.assertEqual(caught.exception.errcode, 401)
                proxy = node.proxy(f"http://kora:secret%20word@127.0.0.1:{node.port}/RPC2")
                self.assertEqual(proxy.CI.GetEvents()["tiResult"], 0)
                self.assertNotIn("secret word", node.trace())
