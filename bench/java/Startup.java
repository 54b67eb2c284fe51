// The JVM twin of bench/startup/StartupMain.cc: start, touch a string, end.
public final class Startup {
    public static void main(String[] args) {
        String s = "ready";
        System.exit(s.length() == 5 ? 0 : 1);
    }
}
