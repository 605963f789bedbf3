onClipEvent (enterFrame) {
  this._x += 2; /* move */ this._alpha = (this._alpha > 10) ? this._alpha - 5 : 100;
}
on (release, keyPress "<Left>") { gotoAndPlay(2); }
