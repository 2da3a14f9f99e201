package com.vantorq.orbstrike.host.test;

import com.vantorq.orbstrike.host.OrbNative;
import java.util.ArrayList;
import java.util.List;

/**
 * Drives the bridge on the desktop JVM: installs the test host, runs the native cases of the
 * test library and checks what only Java can see. Prints one line per case and exits non-zero
 * when one failed. "--leak-control" instead leaks local references on purpose, so the runner can
 * see that the JVM's checker reports them.
 */
public final class JniBridgeTest {
    static final int POSTS = 1000;

    /** Runs one native case; null when it passed, else what went wrong. */
    private static native String run(String name);

    /** Leaks local references (the checker's control). */
    private static native void leakLocalReferences(int count);

    private static final List<String> failures = new ArrayList<>();
    private static int passed;

    public static void main(String[] argv) throws Exception {
        System.loadLibrary("orbjnitest");
        if (argv.length > 0 && argv[0].equals("--leak-control")) {
            leakLocalReferences(100);
            System.out.println("leaked 100 local references");
            return;
        }
        check("post without a host is refused", !OrbNative.post("Response", "103:1"));
        expectThrows("install without a class name", () -> OrbNative.install(null, null));
        OrbNative.install(OrbNative.HOST_CLASS, new TestJavaHost("first"));

        for (String name : new String[] {"install", "kinds", "answers", "text", "exceptions",
                 "many-calls"}) {
            report(name, run(name));
        }

        report("foreign-thread", run("foreign-thread"));
        check("the attached thread is detached when it ends", !threadAlive("orb native"));

        check("post with no method is refused", !OrbNative.post(null, "x"));
        Thread poster = new Thread(() -> {
            for (int i = 0; i < POSTS; ++i) {
                OrbNative.post(OrbNative.RESPONSE, postText(i));
            }
            OrbNative.post(OrbNative.GAME_LOG, null);
        }, "poster");
        poster.start();
        report("posts", run("posts"));
        poster.join();

        // A new activity: the game keeps the host it looked up, and its calls reach the new one.
        report("hold", run("hold"));
        OrbNative.install(OrbNative.HOST_CLASS, new TestJavaHost("second"));
        report("held-reaches-new", run("held-reaches-new"));

        OrbNative.install(OrbNative.HOST_CLASS, null);
        report("uninstall", run("uninstall"));
        report("held-after-uninstall", run("held-after-uninstall"));
        check("post after the host is removed is refused", !OrbNative.post("Response", "103:1"));

        System.out.println(passed + " passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    /** The text of post i; every hundredth carries an emoji. */
    static String postText(int i) {
        return "103:" + i + (i % 100 == 0 ? " \uD83C\uDF89" : "");
    }

    private static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals(name)) return true;
        }
        return false;
    }

    private static void report(String name, String failure) {
        if (failure == null) {
            ++passed;
            System.out.println("ok " + name);
        } else {
            failures.add(name);
            System.out.println("FAILED " + name + ": " + failure);
        }
    }

    private static void check(String name, boolean ok) {
        report(name, ok ? null : "check failed");
    }

    private static void expectThrows(String name, Runnable r) {
        try {
            r.run();
            report(name, "no exception");
        } catch (IllegalArgumentException e) {
            report(name, null);
        }
    }
}
