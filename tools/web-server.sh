# Sourced by tools/web-tests.sh and tools/web-benchmark.sh: serves build/web
# on a free port of 127.0.0.1 with Python's http.server until the script
# ends. start_web_server DIR WORK sets web_port; the caller's EXIT trap calls
# stop_web_server.
web_server_pid=""
web_port=""

start_web_server() {
  local dir=$1 work=$2
  # A free port, chosen by the server, read from the line it prints.
  python3 -u -m http.server --bind 127.0.0.1 0 --directory "$dir" >"$work/server.log" 2>&1 &
  web_server_pid=$!
  for _ in $(seq 1 100); do
    web_port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/server.log")
    [ -n "$web_port" ] && break
    kill -0 "$web_server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$web_port" ]; then
    cat "$work/server.log" >&2
    echo "$(basename "$0"): the web server did not start" >&2
    return 1
  fi
}

stop_web_server() {
  if [ -n "$web_server_pid" ]; then
    kill "$web_server_pid" 2>/dev/null || true
    wait "$web_server_pid" 2>/dev/null || true
  fi
}
