package com.vantorq.orbstrike.host.test;

import com.vantorq.orbstrike.host.OrbHost;
import java.util.StringJoiner;

/** A host that answers every kind of value, throws on demand and says on which thread it runs. */
final class TestJavaHost implements OrbHost {
    /** Rocket, "Orb", the Chinese ball, a check mark, a party popper: two characters need pairs. */
    static final String EMOJI = "\uD83D\uDE80 Orb \u7403 \u2713 \uD83C\uDF89";

    private final String name;

    TestJavaHost(String name) {
        this.name = name;
    }

    @Override
    public Object call(String method, Object[] args) {
        switch (method) {
            case "Echo":
                return args[0];
            case "Describe":
                return describe(args);
            case "Answer":
                return answer((String) args[0]);
            case "IsEmoji":
                return EMOJI.equals(args[0]);
            case "Throw":
                throw new IllegalStateException("no ad is ready: \u5E7F\u544A \uD83D\uDE00");
            case "Name":
                return name;
            case "ThreadName":
                return Thread.currentThread().getName();
            default:
                throw new UnsupportedOperationException(method);
        }
    }

    /** Each argument as "Class:value", to show what Java received. */
    private static String describe(Object[] args) {
        StringJoiner out = new StringJoiner(",");
        for (Object a : args) {
            out.add(a == null ? "null" : a.getClass().getSimpleName() + ":" + a);
        }
        return out.toString();
    }

    private static Object answer(String which) {
        switch (which) {
            case "true":
                return Boolean.TRUE;
            case "false":
                return Boolean.FALSE;
            case "intMin":
                return Integer.MIN_VALUE;
            case "intMax":
                return Integer.MAX_VALUE;
            case "longMin":
                return Long.MIN_VALUE;
            case "longMax":
                return Long.MAX_VALUE;
            case "float":
                return -2.5f;
            case "emoji":
                return EMOJI;
            case "nul":
                return "a\u0000b";
            case "loneSurrogate":
                return "x\uD83Dy";
            case "empty":
                return "";
            case "double":
                return 1.5;
            default:
                return null;
        }
    }
}
