if (_root.clickTAG.substr(0, 5) == "http:") {
  getURL(_root.clickTAG, "_blank");
}
